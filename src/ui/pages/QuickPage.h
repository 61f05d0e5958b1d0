#pragma once

#include <string>
#include <vector>

#include "ui/pages/RecipePage.h"

class ColorMemo;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class Wallpaper;

namespace snedar::ui {
class QuickTitles;
}

// "Быстрый поиск": titles by a fragment, on every key stroke.
class QuickPage : public RecipePage {
    Q_OBJECT
public:
    explicit QuickPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    void QuicktextChange() { listTitlesLike(); }
    void QuickListClick() { showChosenTitle(); }
    void SpeedButton40Click() { rateChosen(); }
    void SpeedButton45Click() { commentOnChosen(); }
    void Splitter12Moved() { fitQuery(); }

    void rateChosen();
    void commentOnChosen();
    void fitQuery();

    // The titles that hold the typed fragment (two letters at least) into m_titleList.
    void listTitlesLike();
    // The recipe of the current line into m_recipe.
    void showChosenTitle();
    snedar::ui::QuickTitles& results() { return *m_titles; }

    // The title of the selected line (Windows-1251); empty when none.
    std::string selectedTitle() const;

    Wallpaper* m_buttonStrip = nullptr; // button strip
    Wallpaper* m_queryBar = nullptr;    // query bar
    QLineEdit* m_query = nullptr;
    QSplitter* m_titlesAndRecipe = nullptr; // titles | recipe
    QListView* m_titleList = nullptr;
    QSplitter* m_recipeAndComment = nullptr; // recipe over comment
    ColorMemo* m_recipe = nullptr;
    QPlainTextEdit* m_comment = nullptr;
    QToolButton* m_printButton = nullptr;   // "Выбрать для печати"
    QToolButton* m_rateButton = nullptr;    // "Оценить"
    QToolButton* m_commentButton = nullptr; // "Комментарий к рецепту"
    QToolButton* m_helpButton = nullptr;    // "Подсказка"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    snedar::ui::QuickTitles* m_titles = nullptr;
};
