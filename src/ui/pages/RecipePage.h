#pragma once

#include <optional>

#include <QWidget>
#include <string>

#include "ui/PageContext.h"
#include "ui/RecipeView.h"

namespace snedar::ui {
class ResultList;
}

// A page that lists recipes. What it asks of the rest of the program about
// its selected title leaves as a signal; the main window connects them.
class RecipePage : public QWidget {
    Q_OBJECT
public:
    RecipePage(snedar::ui::PageContext& context, QWidget* parent);

signals:
    // "Оценить".
    void rateTitle(const std::string& cp1251Title);
    // "Комментарий к рецепту"; the comment area under shownIn follows the change.
    void commentTitle(const std::string& cp1251Title, snedar::ui::RecipeView shownIn);
    // "Выбрать для печати".
    void printTitle(const std::string& cp1251Title);

protected:
    // The list's selected title: rated when it is not empty, commented on and
    // printed always.
    void rateSelected(const snedar::ui::ResultList& list);
    void commentOnSelected(const snedar::ui::ResultList& list, snedar::ui::RecipeView shownIn);
    void printSelected(const snedar::ui::ResultList& list);
    // "В печать" with no recipe chosen: the user is told what to choose.
    void nothingToPrint();
    // The same for a list's selected title given as it is (nothing: none selected).
    void rateSelected(const std::optional<std::string>& title);
    void commentOnSelected(const std::optional<std::string>& title, snedar::ui::RecipeView shownIn);
    void printSelected(const std::optional<std::string>& title);

    snedar::ui::PageContext& m_context;
};
