#pragma once

#include <string>
#include <vector>

#include "ui/pages/RecipePage.h"

class ColorMemo;
class FrameAnimation;
class QLineEdit;
class QListView;
class QSplitter;
class QToolButton;
class Wallpaper;

namespace snedar::ui {
class ResultList;
}

// "Словарь": dictionary words, the titles that hold them, a recipe.
class DictionaryPage : public RecipePage {
    Q_OBJECT
public:
    explicit DictionaryPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // Start-up, the dictionary: db/clovar.lst in file order.
    void setWords(const std::vector<std::string>& cp1251Words);

    void ListBox18Click() { listTitlesOfChosenWord(); }
    void ListBox19Click() { showChosenTitle(); }
    void Edit4Change() { typeAhead(); }
    void SpeedButton53Click() { rateSelected(*m_titles); }
    void SpeedButton54Click() { commentOnSelected(*m_titles, snedar::ui::RecipeView::Dictionary); }
    void Splitter20Moved() { fitTypeAhead(); }

    void fitTypeAhead();

    // A word chosen: the titles that have it as a word.
    void listTitlesOfChosenWord();
    void ReceptListWord(const std::string& word);
    // The recipe of the current title into m_recipe.
    void showChosenTitle();
    // Selects the first word containing the typed text, without searching.
    void typeAhead();

    // The title of the selected line of m_titleList (Windows-1251); empty when none.
    std::string selectedTitle() const;

    Wallpaper* m_wordsHeading = nullptr;  // header "Словарь"
    Wallpaper* m_titlesHeading = nullptr; // header "Рецепты"
    Wallpaper* m_recipeHeading = nullptr; // header "Описание"
    QListView* m_wordList = nullptr;      // words
    QWidget* m_typeAheadBar = nullptr;    // under the words: the type-ahead field
    QLineEdit* m_typeAhead = nullptr;
    FrameAnimation* m_animation = nullptr;
    QListView* m_titleList = nullptr; // titles
    ColorMemo* m_recipe = nullptr;
    QSplitter* m_columns = nullptr;         // words | titles | recipe
    QToolButton* m_helpButton = nullptr;    // "Помощь по разделу"
    QToolButton* m_printButton = nullptr;   // "Выбрать для печати"
    QToolButton* m_rateButton = nullptr;    // "Оценить"
    QToolButton* m_commentButton = nullptr; // "Комментарий к рецепту"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    snedar::ui::ResultList* m_words = nullptr;
    snedar::ui::ResultList* m_titles = nullptr;
    bool m_busy = false;
    std::string m_foundWord; // the word whose titles are listed, marked in their recipes
};
