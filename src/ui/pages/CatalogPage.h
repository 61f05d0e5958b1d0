#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/CatalogStep.h"
#include "recipes/CatalogTree.h"
#include "ui/pages/RecipePage.h"

class CatalogModel;
class ColorMemo;
class QAction;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class QTreeView;
class Wallpaper;

// "Каталог": the catalog tree with the marked-recipes list under it, the
// recipe view with its comment, and the button strip on the right.
class CatalogPage : public RecipePage {
    Q_OBJECT
public:
    explicit CatalogPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // Start-up, the catalog: empty the tree and load db/base.lst.
    snedar::app::CatalogLoad loadCatalog(const std::string& appFolder);
    // Start-up, once the folder is known: db/base.lst is read on another
    // thread meanwhile, and loadCatalog takes that tree while the file is unchanged.
    void prefetchCatalog(const std::string& appFolder);
    // Start-up, the catalog pictures: the picture of one entry, by entry number.
    void assignCatalogPicture(int entry);
    // Start-up (after the catalog), every change of a mark, and shutdown: the marks of db/user.inf.
    // Marks are written only when they were read, so a catalog that failed to load loses none.
    void LoadListBase();
    void WriteListBase();

    snedar::CatalogTree& tree();
    const snedar::CatalogTree& tree() const;
    CatalogModel& model() { return *m_model; }
    // The selected (current) entry, or -1; its text (Windows-1251).
    int selectedEntry() const;
    // Coming back to the page: the selected entry's recipe, when the view was emptied meanwhile.
    void showSelectedAgain();
    std::optional<std::string> selectedText() const;
    // Makes entry the tree's selected entry without opening it.
    void selectEntry(int entry);

    // Handlers.
    void TVClick();
    void TVDblClick();
    void TVKeyPress(char key);
    void ChrecClick() { showChosenMark(); }
    void SpeedButton8Click() { expandAll(); }
    void SpeedButton7Click() { collapseAll(); }
    void N14Click() { toggleMark(); }
    void RefreshCheck();
    void SpeedButton37Click() { toggleMarkedList(); }
    void AutorbuttonClick() { rateSelected(); }
    void SpeedButton43Click() { commentOnSelected(); }

    void expandAll();
    void collapseAll();
    void toggleMark();
    void toggleMarkedList();
    // The line chosen in the marked-recipes list: selected in the tree and shown.
    void showChosenMark();
    // "Оценить" and "Комментарий к рецепту" on the selected node, section or recipe.
    void rateSelected();
    void commentOnSelected();
    // "Выбрать для печати": the selected node, unless its text is empty.
    void printSelected();

    Wallpaper* Wallpaper1 = nullptr; // button strip
    QSplitter* Splitter1 = nullptr;  // tree | recipe
    QSplitter* Splitter11 = nullptr; // tree over the marked-recipes list
    QTreeView* TV = nullptr;
    QListWidget* Chrec = nullptr;
    QSplitter* Splitter14 = nullptr; // recipe over comment
    ColorMemo* Memo1 = nullptr;
    QPlainTextEdit* Comm1 = nullptr;

    QToolButton* SpeedButton5 = nullptr;  // "Выбрать для печати"
    QToolButton* SpeedButton6 = nullptr;  // "Оценить"
    QToolButton* SpeedButton7 = nullptr;  // "Свернуть список"
    QToolButton* SpeedButton8 = nullptr;  // "Развернуть список"
    QToolButton* SpeedButton36 = nullptr; // "Пометить"
    QToolButton* SpeedButton37 = nullptr; // "Вывести помеченные"
    QToolButton* SpeedButton43 = nullptr; // "Комментарий к рецепту"
    QToolButton* SpeedButton3 = nullptr;  // "Помощь по разделу"

    QMenu* PopupMenu2 = nullptr;
    QAction* N3 = nullptr;  // "Напечатать"
    QAction* N4 = nullptr;  // "Оценить"
    QAction* N14 = nullptr; // "Пометить"
    QAction* N15 = nullptr; // "Комментарий"
    QAction* N6 = nullptr;  // "Свернуть"
    QAction* N7 = nullptr;  // "Развернуть"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStrip();
    void buildMenu();
    void openSelected(snedar::OpenGesture gesture);
    // The text of the current node when it is also selected.
    std::optional<std::string> selectedNode() const;
    void fillChrec();
    void repaintEntry(int entry);

    CatalogModel* m_model = nullptr;
    struct Prefetched {
        snedar::CatalogTree tree;
        snedar::CatalogLoad load;
        std::string stamp; // the file as it was before it was read
    };
    std::future<Prefetched> m_prefetch;
    std::string m_prefetchPath;
    std::vector<std::string> m_chrecTexts; // Windows-1251 texts of the Chrec lines
    bool m_marksLoaded = false;
};
