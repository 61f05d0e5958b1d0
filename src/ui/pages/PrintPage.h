#pragma once

#include <QWidget>
#include <memory>
#include <string>

class ColorMemo;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class Wallpaper;

namespace snedar::ui {
class PageContext;
class PrintListController;
class PrintSavePanel;
} // namespace snedar::ui

// "Печать": the print list, its recipe, printing and saving it as text.
class PrintPage : public QWidget {
    Q_OBJECT
public:
    explicit PrintPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);
    ~PrintPage() override;

    // Start-up, with the skins: the print list starts empty.
    void clearPrintList();
    // "Выбрать для печати" of every page: a title not yet on the list goes to its end.
    void addTitle(const std::string& cp1251Title);
    snedar::ui::PrintListController& printList() { return *m_controller; }
    // "Сохранить как JSON…": the recipes of the list as schema.org JSON.
    void saveListAsJson(const QString& path);

    Wallpaper* Wallpaper8 = nullptr;      // button strip
    QToolButton* SpeedButton50 = nullptr; // help
    QToolButton* SpeedButton18 = nullptr; // print
    QToolButton* SpeedButton28 = nullptr; // to a file
    QToolButton* SpeedButton19 = nullptr; // remove
    QToolButton* SpeedButton20 = nullptr; // clear
    QToolButton* SaveJsonButton = nullptr;
    QSplitter* Splitter19 = nullptr; // list beside the recipe
    QLabel* Panel29 = nullptr;       // heading over the list
    QListWidget* PrintList = nullptr;
    QSplitter* Splitter18 = nullptr; // recipe over comment
    ColorMemo* Memo12 = nullptr;     // plain recipe view
    QPlainTextEdit* Comm5 = nullptr;
    snedar::ui::PrintSavePanel* Panel34 = nullptr;
    ColorMemo* tempprint = nullptr; // hidden work buffer of printing

private:
    snedar::ui::PageContext& m_context;
    std::unique_ptr<snedar::ui::PrintListController> m_controller;
};
