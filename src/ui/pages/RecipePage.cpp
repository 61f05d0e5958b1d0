/*
 * Turns the selected title of a page's list into a signal that asks for the recipe to be rated,
 * commented on or printed. The ResultList overloads only fetch the selection; the overloads taking
 * an optional title decide what an absent or empty one means.
 */
#include "ui/pages/RecipePage.h"

#include "common/Cp1251.h"

#include "ui/pages/ResultList.h"

RecipePage::RecipePage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {}

void RecipePage::nothingToPrint() {
    m_context.platform().message(
        snedar::cp1251("Выберите в списке рецепт, который нужно добавить в список печати."));
}

void RecipePage::rateSelected(const snedar::ui::ResultList& list) {
    rateSelected(list.selectedTitle());
}

void RecipePage::commentOnSelected(const snedar::ui::ResultList& list, snedar::ui::RecipeView shownIn) {
    commentOnSelected(list.selectedTitle(), shownIn);
}

void RecipePage::printSelected(const snedar::ui::ResultList& list) {
    printSelected(list.selectedTitle());
}

void RecipePage::rateSelected(const std::optional<std::string>& title) {
    if (title && !title->empty())
        emit rateTitle(*title);
}

// Unlike rating and printing, an empty title is still sent on here; only a missing selection stops
// the signal.
void RecipePage::commentOnSelected(const std::optional<std::string>& title, snedar::ui::RecipeView shownIn) {
    if (title)
        emit commentTitle(*title, shownIn);
}

// A missing selection and an empty title end alike, in the message to the user.
void RecipePage::printSelected(const std::optional<std::string>& title) {
    if (title && !title->empty())
        emit printTitle(*title);
    else
        nothingToPrint();
}
