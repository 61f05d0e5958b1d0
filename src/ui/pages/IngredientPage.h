#pragma once

#include <QPixmap>
#include <string>
#include <vector>

#include "ui/pages/RecipePage.h"

class ColorMemo;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class TForm3;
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
    void SpeedButton26Click();
    void findIng();
    void ListBox11Click() { showChosenResult(); }
    void IngrAddClick() { addIngredient(); }
    void IngrdeleteClick() { deleteIngredients(); }

    // The recipe of the current result into Memo10.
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
    TForm3* waitWindow() const { return m_wait; }

    Wallpaper* IngredientStrip = nullptr; // button strip
    QListWidget* ListBox6 = nullptr;      // every ingredient, sorted
    QToolButton* SpeedButton23 = nullptr; // "Добавить ингредиент"
    QToolButton* SpeedButton24 = nullptr; // "Удалить ингредиент"
    QToolButton* SpeedButton26 = nullptr; // "Поиск"
    QListWidget* ListBox11 = nullptr;     // found titles
    QToolButton* SpeedButton25 = nullptr; // "Выбрать для печати" (print list)
    QToolButton* SpeedButton22 = nullptr; // "Подсказка"
    QSplitter* Splitter16 = nullptr;      // recipe over comment
    ColorMemo* Memo10 = nullptr;
    QPlainTextEdit* Comm3 = nullptr;

private:
    void fillIngredientList();

    std::vector<std::string> m_ingredients; // as ListBox6 shows them, row by row
    std::vector<std::string> m_foundWords;  // the chosen ingredients' texts, marked in the recipes found
    snedar::ui::ResultList* m_results = nullptr;
    bool m_abort = false; // set by the wait window's "Отмена"
    TForm3* m_wait = nullptr;
};
