/*
 * Turns a recipe title into text, picture and comment on screen. OutMemo composes the recipe, then
 * updates the picture window, the text view, the offer of servings and the comment, in that order;
 * ShowComment shows or hides the registered comment views together. The views sit in a table
 * indexed by their RecipeView number, which addView must fill first; an empty slot is passed over.
 * openLink needs no presenter and sends a clicked link to the shell, to an error report or to a
 * SecretViewer.
 */
#include "ui/RecipePresenter.h"

#include <QPlainTextEdit>
#include <QSplitter>

#include "app/Settings.h"
#include "common/Cp1251.h"
#include "cooking/Servings.h"
#include "recipes/CommentFile.h"
#include "recipes/RecipeComposer.h"
#include "reference/SecretStore.h"
#include "ui/ColorMemo.h"
#include "ui/PageContext.h"
#include "ui/PictureWindow.h"
#include "ui/SecretViewer.h"

namespace snedar::ui {
namespace {

QString joined(const std::vector<std::string>& cp1251Lines) {
    std::string all;
    for (std::size_t i = 0; i < cp1251Lines.size(); ++i) {
        if (i)
            all += '\n';
        all += cp1251Lines[i];
    }
    return QString::fromStdString(toUtf8(all));
}

} // namespace

RecipePresenter::RecipePresenter(PageContext& context) : m_context(context) {}

// The enum number is the index, unchecked: Random = 14 takes the last of the 15 slots, so a higher
// number needs a larger kViews. Numbers without a view, such as 7, keep null pointers.
void RecipePresenter::addView(RecipeView view, ColorMemo* text, QPlainTextEdit* comment) {
    m_views[static_cast<std::size_t>(view)] = {text, comment};
}

ColorMemo* RecipePresenter::textView(RecipeView view) const {
    return slot(view).text;
}

void RecipePresenter::showLines(RecipeView view, const std::vector<std::string>& cp1251Lines) {
    if (ColorMemo* text = slot(view).text)
        text->setLines(cp1251Lines);
}

void RecipePresenter::ShowComment(const std::string& trimmedTitle, RecipeView view) {
    const auto comment = readCommentFile(m_context.appFolder(), trimmedTitle);
    QPlainTextEdit* own = slot(view).comment;
    for (const Slot& s : m_views) {
        QPlainTextEdit* c = s.comment;
        if (!c)
            continue;
        if (comment && c == own)
            c->setPlainText(joined(*comment));
        // The splitter handle above a comment view comes and goes with it.
        const bool wasHidden = c->isHidden();
        // isHidden was read before this call and tells only whether the view itself was hidden, so
        // one on a page that is not showing does not count as coming back.
        c->setVisible(comment.has_value());
        // A comment view that comes back takes its own height; the recipe the rest.
        auto* split = qobject_cast<QSplitter*>(c->parentWidget());
        // Runs only when the comment returns, which keeps a division the user has dragged. In a
        // splitter 600 high, a comment of 120 leaves 480 to the recipe; the minimum of 1 keeps the
        // recipe from being collapsed by a size of 0.
        if (comment && wasHidden && split && split->count() == 2 && split->widget(1) == c)
            split->setSizes({qMax(1, split->height() - c->height()), c->height()});
    }
}

void RecipePresenter::OutMemo(const std::string& title, RecipeView view) {
    if (ColorMemo* catalog = slot(RecipeView::Catalog).text)
        catalog->clearLines();
    auto recipe =
        composeRecipe(m_context.appFolder(), title, m_context.volumes(), m_context.settings().insertSecrets);
    PictureWindow* picture = m_context.pictureWindow();
    if (!recipe.fetched.found) {
        // With no volume read, nothing is known about the recipe, so picture, comment and view
        // stay as they are, apart from the catalog cleared above. Otherwise the recipe counts as
        // missing and its view is emptied.
        if (!recipe.anyVolumeRead)
            return;
        if (picture)
            picture->hidePicture();
        showLines(view, {});
        ShowComment(recipe.fetched.trimmedTitle, view);
        return;
    }
    // The picture comes up before the text.
    // The window follows the recipe: one without a (readable) picture takes it away.
    if (picture) {
        // outimage is tried only when the recipe has a picture; its false result hides the window
        // just as a missing picture does.
        if (!recipe.hasPicture() ||
            !picture->outimage(recipe.fetched.picture1, recipe.fetched.picture2, recipe.fetched.trimmedTitle))
            picture->hidePicture();
    }
    showLines(view, recipe.buffer);
    // A recipe that states its yield can be shown for another number of servings.
    if (ColorMemo* text = slot(view).text; text && view != RecipeView::PrintBuffer) {
        // The composed text is searched first and the fetched header only when that states no
        // yield; with neither, no servings are offered.
        auto stated = findYield(recipe.buffer);
        if (!stated)
            stated = findYield(recipe.fetched.header);
        if (stated)
            text->offerServings(stated->servings);
    }
    ShowComment(recipe.fetched.trimmedTitle, view);
}

void openLink(PageContext& context, const QString& linkText) {
    // followLink gets the link in Windows-1251, while the shell takes UTF-8, so an address is
    // converted back below.
    const std::string link = cp1251(linkText.toStdString());
    const auto target = followLink(context.appFolder(), link);
    switch (target.kind) {
    case LinkTarget::Address:
        // Without a shell seam the click has no effect.
        if (context.platform().shell)
            context.platform().shell->openDocument(toUtf8(target.address));
        return;
    case LinkTarget::Unreadable:
        reportSecretFileError(context.appFolder(), context.platform());
        return;
    case LinkTarget::Secrets:
        break;
    }
    SecretViewer viewer(&context.mainWindow());
    // The lines go in before exec, which returns only when the viewer is closed.
    viewer.setLines(target.lines);
    viewer.exec();
}

} // namespace snedar::ui
