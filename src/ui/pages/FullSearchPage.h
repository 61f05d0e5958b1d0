#pragma once

#include <string>
#include <vector>

#include "ui/pages/RecipePage.h"

class ColorMemo;
class FrameAnimation;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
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

    // The search command (SpeedButton21 and Enter in Edit3): the catalog
    // search with BorCheck1 unchecked, the full search with it checked.
    void SpeedButton15Click() { searchTitlesOrTexts(); }
    // The picture search (SpeedButton31): adds to the results.
    void SpeedButton31Click() { searchPictures(); }
    void ListBox5Click() { showChosenResult(); }
    void SpeedButton16Click() { rateSelected(*m_results); }
    void SpeedButton44Click() { commentOnSelected(*m_results, snedar::ui::RecipeView::FullSearch); }
    void Splitter6Moved();

    void searchTitlesOrTexts();
    void searchPictures();
    // The recipe of the current result into Memo9.
    void showChosenResult();
    // No result selected (start-up).
    void clearSelection();

    // The title of the current result (Windows-1251); empty when none.
    std::string selectedTitle() const;
    bool searching() const { return m_busy; }

    Wallpaper* Wallpaper5 = nullptr;      // button strip
    Wallpaper* Panel30 = nullptr;         // query bar
    Wallpaper* GradPan4 = nullptr;        // title bar over the results
    QSplitter* Splitter6 = nullptr;       // results | recipe
    QLineEdit* Edit3 = nullptr;           // the query
    QToolButton* SpeedButton21 = nullptr; // "Поиск"
    QCheckBox* BorCheck1 = nullptr;       // search the recipe texts
    QListWidget* ListBox5 = nullptr;      // results
    QWidget* Panel12 = nullptr;           // busy strip
    FrameAnimation* Animate2 = nullptr;
    QLabel* Panel12Caption = nullptr;
    QSplitter* Splitter15 = nullptr; // recipe over comment
    ColorMemo* Memo9 = nullptr;
    QPlainTextEdit* Comm2 = nullptr;
    QToolButton* SpeedButton16 = nullptr; // "Выбрать для печати" (print list)
    QToolButton* SpeedButton17 = nullptr; // "Оценить" (ratings)
    QToolButton* SpeedButton44 = nullptr; // "Комментарий к рецепту" (comments)
    QToolButton* SpeedButton31 = nullptr; // "Подобрать рецепты с картинками"
    QToolButton* SpeedButton33 = nullptr; // help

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
    int m_unflushed = 0;
    qint64 m_lastFlush = 0;
    bool m_busy = false;
    std::string m_foundWord; // the query of the last full-text search, marked in the recipes it found
};
