#pragma once

#include <string>
#include <vector>

#include "ui/pages/RecipePage.h"

class ColorMemo;
class FrameAnimation;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class Wallpaper;

namespace snedar::ui {
class ResultList;
}

// "Полный поиск по базе": full-text and catalog search, and the picture search.
class FullSearchPage : public RecipePage {
    Q_OBJECT
public:
    explicit FullSearchPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // The search command (m_searchButton and Enter in m_query): the catalog
    // search with m_searchTexts unchecked, the full search with it checked.
    void SpeedButton15Click() { searchTitlesOrTexts(); }
    // The picture search (m_picturesButton): adds to the results.
    void SpeedButton31Click() { searchPictures(); }
    void ListBox5Click() { showChosenResult(); }
    void SpeedButton16Click() { rateSelected(*m_results); }
    void SpeedButton44Click() { commentOnSelected(*m_results, snedar::ui::RecipeView::FullSearch); }
    void Splitter6Moved() { fitQueryBar(); }

    void fitQueryBar();

    void searchTitlesOrTexts();
    void searchPictures();
    // The recipe of the current result into m_recipe.
    void showChosenResult();
    // No result selected (start-up).
    void clearSelection();

    // The title of the current result (Windows-1251); empty when none.
    std::string selectedTitle() const;
    bool searching() const { return m_busy; }

    Wallpaper* m_buttonStrip = nullptr;      // button strip
    Wallpaper* m_queryBar = nullptr;         // query bar
    Wallpaper* m_resultsHeading = nullptr;   // title bar over the results
    QSplitter* m_resultsAndRecipe = nullptr; // results | recipe
    QLineEdit* m_query = nullptr;            // the query
    QToolButton* m_searchButton = nullptr;   // "Поиск"
    QCheckBox* m_searchTexts = nullptr;      // search the recipe texts
    QListView* m_resultList = nullptr;       // results
    QWidget* m_busyStrip = nullptr;          // busy strip
    FrameAnimation* m_animation = nullptr;
    QLabel* m_busyCaption = nullptr;
    QSplitter* m_recipeAndComment = nullptr; // recipe over comment
    ColorMemo* m_recipe = nullptr;
    QPlainTextEdit* m_comment = nullptr;
    QToolButton* m_printButton = nullptr;    // "Выбрать для печати" (print list)
    QToolButton* m_rateButton = nullptr;     // "Оценить" (ratings)
    QToolButton* m_commentButton = nullptr;  // "Комментарий к рецепту" (comments)
    QToolButton* m_picturesButton = nullptr; // "Подобрать рецепты с картинками"
    QToolButton* m_helpButton = nullptr;     // help

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStrip();
    void buildResultPane();
    // Runs one search with the busy strip shown; found titles go to the list as they come.
    template <typename Search> void runSearch(Search search);
    void addResult(const std::string& title);
    void flushResults();

    QWidget* m_resultPane = nullptr;
    snedar::ui::ResultList* m_results = nullptr;
    qint64 m_lastFlush = 0;
    bool m_busy = false;
    std::string m_foundWord; // the query of the last full-text search, marked in the recipes it found
};
