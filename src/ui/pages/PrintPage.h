#pragma once

#include <QTimer>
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
    // The list of the last run, from print.lst of the application folder, and
    // back into it at the close: the list survives a restart.
    void restorePrintList();
    void savePrintList() const;
    // "Выбрать для печати" of every page: a title not yet on the list goes to its end.
    void addTitle(const std::string& cp1251Title);
    snedar::ui::PrintListController& printList() { return *m_controller; }
    // "Сохранить как JSON…": the recipes of the list as schema.org JSON.
    void saveListAsJson(const QString& path);
    // "Список покупок": the shopping list of the print list's recipes in a window of its own.
    void openShoppingList();

    Wallpaper* Wallpaper8 = nullptr;           // button strip
    QToolButton* SpeedButton50 = nullptr;      // help
    QToolButton* SpeedButton18 = nullptr;      // print
    QToolButton* SpeedButton28 = nullptr;      // to a file
    QToolButton* SpeedButton19 = nullptr;      // remove
    QToolButton* SpeedButton20 = nullptr;      // clear
    QToolButton* ShoppingListButton = nullptr; // "Список покупок"
    QToolButton* SaveJsonButton = nullptr;     // "Сохранить как JSON…"
    QSplitter* Splitter19 = nullptr;           // list beside the recipe
    QLabel* Panel29 = nullptr;                 // heading over the list
    QListWidget* PrintList = nullptr;
    QSplitter* Splitter18 = nullptr; // recipe over comment
    ColorMemo* Memo12 = nullptr;     // plain recipe view
    QPlainTextEdit* Comm5 = nullptr;
    snedar::ui::PrintSavePanel* Panel34 = nullptr;
    ColorMemo* tempprint = nullptr; // hidden work buffer of printing

private:
    void followListChanges();

    snedar::ui::PageContext& m_context;
    QTimer m_saveSoon;
    bool m_restored = false; // nothing is written before the last run's list is read
    std::unique_ptr<snedar::ui::PrintListController> m_controller;
};
