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

    Wallpaper* m_buttonStrip = nullptr;          // button strip
    QToolButton* m_helpButton = nullptr;         // help
    QToolButton* m_printButton = nullptr;        // print
    QToolButton* m_toFileButton = nullptr;       // to a file
    QToolButton* m_removeButton = nullptr;       // remove
    QToolButton* m_clearButton = nullptr;        // clear
    QToolButton* m_shoppingListButton = nullptr; // "Список покупок"
    QToolButton* m_saveJsonButton = nullptr;     // "Сохранить как JSON…"
    QSplitter* m_listAndRecipe = nullptr;        // list beside the recipe
    QLabel* m_listHeading = nullptr;             // heading over the list
    QListWidget* m_printList = nullptr;
    QSplitter* m_recipeAndComment = nullptr; // recipe over comment
    ColorMemo* m_recipe = nullptr;           // plain recipe view
    QPlainTextEdit* m_comment = nullptr;
    snedar::ui::PrintSavePanel* m_savePanel = nullptr;
    ColorMemo* tempprint = nullptr; // hidden work buffer of printing

private:
    void followListChanges();

    snedar::ui::PageContext& m_context;
    QTimer m_saveSoon;
    bool m_restored = false; // nothing is written before the last run's list is read
    std::unique_ptr<snedar::ui::PrintListController> m_controller;
};
