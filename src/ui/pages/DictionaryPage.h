#pragma once

#include <string>
#include <vector>

#include "ui/pages/RecipePage.h"

class ColorMemo;
class FrameAnimation;
class QLineEdit;
class QListWidget;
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
    void Splitter20Moved();

    // A word chosen: the titles that have it as a word.
    void listTitlesOfChosenWord();
    void ReceptListWord(const std::string& word);
    // The recipe of the current title into ColorMemo2.
    void showChosenTitle();
    // Selects the first word containing the typed text, without searching.
    void typeAhead();

    // The title of the selected line of ListBox19 (Windows-1251); empty when none.
    std::string selectedTitle() const;

    Wallpaper* Wallpaper12 = nullptr; // header "Словарь"
    Wallpaper* Wallpaper11 = nullptr; // header "Рецепты"
    Wallpaper* Wallpaper10 = nullptr; // header "Описание"
    QListWidget* ListBox18 = nullptr; // words
    QWidget* Panel20 = nullptr;       // under the words: the type-ahead field
    QLineEdit* Edit4 = nullptr;
    FrameAnimation* Animate3 = nullptr;
    QListWidget* ListBox19 = nullptr; // titles
    ColorMemo* ColorMemo2 = nullptr;
    QSplitter* Splitter20 = nullptr;      // words | titles | recipe
    QToolButton* SpeedButton51 = nullptr; // "Помощь по разделу"
    QToolButton* SpeedButton52 = nullptr; // "Выбрать для печати"
    QToolButton* SpeedButton53 = nullptr; // "Оценить"
    QToolButton* SpeedButton54 = nullptr; // "Комментарий к рецепту"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    snedar::ui::ResultList* m_words = nullptr;
    snedar::ui::ResultList* m_titles = nullptr;
    bool m_busy = false;
    std::string m_foundWord; // the word whose titles are listed, marked in their recipes
};
