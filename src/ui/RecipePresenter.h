#pragma once

#include <QString>
#include <array>
#include <string>
#include <vector>

#include "ui/RecipeView.h"

class ColorMemo;
class QPlainTextEdit;
class QWidget;

namespace snedar::ui {

class PageContext;

// Shows recipes in the text views of the pages, and the user's comment on a
// recipe under them. The main window hands it every view once the pages exist.
class RecipePresenter {
public:
    explicit RecipePresenter(PageContext& context);

    // comment: the view's comment area, or null when it has none.
    void addView(RecipeView view, ColorMemo* text, QPlainTextEdit* comment = nullptr);
    ColorMemo* textView(RecipeView view) const;

    // Fetches the recipe (Windows-1251 title) and puts it into the view, its
    // picture into the picture window, its comment under it. The catalog's
    // view is emptied whatever the view.
    void OutMemo(const std::string& title, RecipeView view);
    // Shows every comment view when the title has a comment file (filling the
    // one of the view), hides them all otherwise.
    void ShowComment(const std::string& trimmedTitle, RecipeView view);
    void showLines(RecipeView view, const std::vector<std::string>& cp1251Lines);

private:
    struct Slot {
        ColorMemo* text = nullptr;
        QPlainTextEdit* comment = nullptr;
    };
    static constexpr std::size_t kViews = 15;
    const Slot& slot(RecipeView view) const { return m_views[static_cast<std::size_t>(view)]; }

    PageContext& m_context;
    std::array<Slot, kViews> m_views{};
};

// A click on a link of a recipe text (Memo1HotSpotClick): a web address opens in the browser, any
// other link shows the cook's secrets whose title contains it.
void openLink(PageContext& context, const QString& linkText);
inline void Memo1HotSpotClick(PageContext& context, const QString& linkText) {
    openLink(context, linkText);
}

} // namespace snedar::ui
