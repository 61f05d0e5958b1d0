#pragma once

#include <QPixmap>
#include <string>
#include <vector>

#include "ui/pages/RecipePage.h"

class ColorMemo;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class WaitWindow;
class Wallpaper;

namespace snedar::ui {
class ResultList;
}

// "Подбор по ингредиентам": recipes by ingredients.
class IngredientPage : public RecipePage {
    Q_OBJECT
public:
    explicit IngredientPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // Start-up, steps 21 and 22.
    void clearIngredients();
    void setIngredients(const std::vector<std::string>& cp1251Names);

    // The search command: clears the abort flag and runs findIng.
    void SpeedButton26Click() { searchByIngredients(); }
    void findIng();
    void ListBox11Click() { showChosenResult(); }
    void IngrAddClick() { addIngredient(); }
    void IngrdeleteClick() { deleteIngredients(); }

    void searchByIngredients();

    // The recipe of the current result into m_recipe.
    void showChosenResult();
    // "Добавить ингредиент": a name asked for, added to the list and the file.
    void addIngredient();
    // "Удалить ингредиент": the selected names, from the list and the file.
    void deleteIngredients();
    // The page wears this strip picture when the skins give it none.
    void setFallbackStripPicture(const QPixmap& picture);

    // The ingredient list in its (sorted) order, Windows-1251.
    const std::vector<std::string>& ingredients() const { return m_ingredients; }
    // The title of the selected result (Windows-1251); empty when none.
    std::string selectedTitle() const;
    // The wait window of the search running now, or null.
    WaitWindow* waitWindow() const { return m_wait; }

    Wallpaper* m_buttonStrip = nullptr;      // button strip
    QListWidget* m_ingredientList = nullptr; // every ingredient, sorted
    QToolButton* m_addButton = nullptr;      // "Добавить ингредиент"
    QToolButton* m_deleteButton = nullptr;   // "Удалить ингредиент"
    QToolButton* m_searchButton = nullptr;   // "Поиск"
    QListView* m_resultList = nullptr;       // found titles
    QToolButton* m_printButton = nullptr;    // "Выбрать для печати" (print list)
    QToolButton* m_helpButton = nullptr;     // "Подсказка"
    QSplitter* m_recipeAndComment = nullptr; // recipe over comment
    ColorMemo* m_recipe = nullptr;
    QPlainTextEdit* m_comment = nullptr;

private:
    void fillIngredientList();

    std::vector<std::string> m_ingredients; // as m_ingredientList shows them, row by row
    std::vector<std::string> m_foundWords;  // the chosen ingredients' texts, marked in the recipes found
    snedar::ui::ResultList* m_results = nullptr;
    bool m_abort = false; // set by the wait window's "Отмена"
    WaitWindow* m_wait = nullptr;
};
