#pragma once

#include <string>
#include <vector>

#include "ui/pages/RecipePage.h"

class ColorMemo;
class QLabel;
class QListWidget;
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

    // "Найти случайно": SpinEdit1 recipes of the catalog, none twice while there are enough.
    void randfindClick() { pickAtRandom(); }
    void RanlistClick() { showChosenTitle(); }
    void SpeedButton48Click() { rateSelected(*m_titles); }
    void SpeedButton47Click() { commentOnSelected(*m_titles, snedar::ui::RecipeView::Random); }

    void pickAtRandom();
    // The recipe of the current line into ColorMemo4.
    void showChosenTitle();

    // The text of the selected line (Windows-1251); empty when none.
    std::string selectedTitle() const;

    QSplitter* RandomSplitter = nullptr; // titles | recipe
    QSpinBox* SpinEdit1 = nullptr;       // how many, 1 to 100
    QLabel* Label12 = nullptr;           // "рецептов"
    QPushButton* randfind = nullptr;     // "Найти случайно"
    QListWidget* Ranlist = nullptr;
    QSplitter* Splitter23 = nullptr; // recipe over comment
    ColorMemo* ColorMemo4 = nullptr;
    QPlainTextEdit* comm14 = nullptr;
    Wallpaper* Wallpaper14 = nullptr;     // bottom strip
    QToolButton* SpeedButton47 = nullptr; // "Комментарий к рецепту"
    QToolButton* SpeedButton48 = nullptr; // "Оценить"
    QToolButton* SpeedButton49 = nullptr; // "Подсказка"

private:
    snedar::ui::ResultList* m_titles = nullptr;
};
