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
    // The same reading begun before any window is built; the page's prefetch takes it up.
    static void readCatalogAhead(const std::string& appFolder);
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

    // Handlers as the window was described: thin bindings.
    void TVClick() { openOnClick(); }
    void TVDblClick() { openOnDoubleClick(); }
    void TVKeyPress(char key) { openOnKey(key); }
    void ChrecClick() { showChosenMark(); }
    void SpeedButton8Click() { expandAll(); }
    void SpeedButton7Click() { collapseAll(); }
    void N14Click() { toggleMark(); }
    void RefreshCheck() { refreshMarkedList(); }
    void SpeedButton37Click() { toggleMarkedList(); }
    void AutorbuttonClick() { rateSelected(); }
    void SpeedButton43Click() { commentOnSelected(); }

    void openOnClick();
    void openOnDoubleClick();
    void openOnKey(char key);
    void refreshMarkedList();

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

    Wallpaper* m_buttonStrip = nullptr;   // button strip
    QSplitter* m_treeAndRecipe = nullptr; // tree | recipe
    QSplitter* m_treeAndMarks = nullptr;  // tree over the marked-recipes list
    QTreeView* m_tree = nullptr;
    QListWidget* m_marked = nullptr;
    QSplitter* m_recipeAndComment = nullptr; // recipe over comment
    ColorMemo* m_recipe = nullptr;
    QPlainTextEdit* m_comment = nullptr;

    QToolButton* m_printButton = nullptr;    // "Выбрать для печати"
    QToolButton* m_rateButton = nullptr;     // "Оценить"
    QToolButton* m_collapseButton = nullptr; // "Свернуть список"
    QToolButton* m_expandButton = nullptr;   // "Развернуть список"
    QToolButton* m_markButton = nullptr;     // "Пометить"
    QToolButton* m_markedButton = nullptr;   // "Вывести помеченные"
    QToolButton* m_commentButton = nullptr;  // "Комментарий к рецепту"
    QToolButton* m_helpButton = nullptr;     // "Помощь по разделу"

    QMenu* m_menu = nullptr;
    QAction* m_printAction = nullptr;    // "Напечатать"
    QAction* m_rateAction = nullptr;     // "Оценить"
    QAction* m_markAction = nullptr;     // "Пометить"
    QAction* m_commentAction = nullptr;  // "Комментарий"
    QAction* m_collapseAction = nullptr; // "Свернуть"
    QAction* m_expandAction = nullptr;   // "Развернуть"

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
    struct ReadAhead {
        std::string path;
        std::future<Prefetched> reading;
    };
    static ReadAhead& readAhead();
    static std::future<Prefetched> startReading(const std::string& path);
    std::future<Prefetched> m_prefetch;
    std::string m_prefetchPath;
    std::vector<std::string> m_chrecTexts; // Windows-1251 texts of the m_marked lines
    bool m_marksLoaded = false;
};
