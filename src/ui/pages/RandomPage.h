#pragma once

#include <string>
#include <vector>

#include "ui/pages/RecipePage.h"

class ColorMemo;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QToolButton;
class Wallpaper;

namespace snedar::ui {
class ResultList;
}

// "Случайно": recipes of the catalog picked at random.
class RandomPage : public RecipePage {
    Q_OBJECT
public:
    explicit RandomPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // "Найти случайно": m_count recipes of the catalog, none twice while there are enough.
    void randfindClick() { pickAtRandom(); }
    void RanlistClick() { showChosenTitle(); }
    void SpeedButton48Click() { rateSelected(*m_titles); }
    void SpeedButton47Click() { commentOnSelected(*m_titles, snedar::ui::RecipeView::Random); }

    void pickAtRandom();
    // The recipe of the current line into m_recipe.
    void showChosenTitle();

    // The text of the selected line (Windows-1251); empty when none.
    std::string selectedTitle() const;

    QSplitter* m_titlesAndRecipe = nullptr; // titles | recipe
    QSpinBox* m_count = nullptr;            // how many, 1 to 100
    QLabel* m_countCaption = nullptr;       // "рецептов"
    QPushButton* m_findButton = nullptr;    // "Найти случайно"
    QListView* m_titleList = nullptr;
    QSplitter* m_recipeAndComment = nullptr; // recipe over comment
    ColorMemo* m_recipe = nullptr;
    QPlainTextEdit* m_comment = nullptr;
    Wallpaper* m_buttonStrip = nullptr;     // bottom strip
    QToolButton* m_commentButton = nullptr; // "Комментарий к рецепту"
    QToolButton* m_rateButton = nullptr;    // "Оценить"
    QToolButton* m_helpButton = nullptr;    // "Подсказка"

private:
    snedar::ui::ResultList* m_titles = nullptr;
};
