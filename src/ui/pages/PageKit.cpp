/*
 * Builds the widgets that pages have in common: top layouts, button strips, recipe and comment
 * views, splitters and captions, plus the Russian word for a number of recipes. The functions keep
 * no state, and what they build belongs to the Qt parent passed in. A strip's layout ends in a
 * stretch, which addToStrip and addStripSpacing count on. addRecipePane puts the smaller builders
 * together into a list beside a recipe view over its comment.
 */
#include "ui/pages/PageKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ColorMemo.h"
#include "ui/QtPlatform.h"
#include "ui/Wallpaper.h"

namespace snedar::ui {

namespace {

template <class Layout>
Layout* pageLayout(QWidget* page, const char* objectName, QMargins margins, int spacing) {
    page->setObjectName(objectName);
    auto* l = new Layout(page);
    l->setContentsMargins(margins);
    // Zero is a real spacing here; only a negative value leaves the style's own in place.
    if (spacing >= 0)
        l->setSpacing(spacing);
    return l;
}

} // namespace

QVBoxLayout* pageColumn(QWidget* page, const char* objectName, QMargins margins, int spacing) {
    return pageLayout<QVBoxLayout>(page, objectName, margins, spacing);
}

QHBoxLayout* pageRow(QWidget* page, const char* objectName, QMargins margins, int spacing) {
    return pageLayout<QHBoxLayout>(page, objectName, margins, spacing);
}

Wallpaper* makeStrip(QWidget* parent, const char* objectName, int height) {
    auto* w = new Wallpaper(parent, Wallpaper::Mode::Tile);
    w->setObjectName(objectName);
    w->setFixedHeight(height);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(4, 2, 4, 2);
    l->setSpacing(2);
    // This stretch has to remain the last item for as long as buttons are added with addToStrip.
    l->addStretch(1);
    return w;
}

QHBoxLayout* stripLayout(Wallpaper* strip) {
    // The cast is unchecked, so the strip must come from makeStrip, which gives it a QHBoxLayout.
    return static_cast<QHBoxLayout*>(strip->layout());
}

void addToStrip(Wallpaper* strip, QWidget* w) {
    QHBoxLayout* l = stripLayout(strip);
    // Goes in just before the last item: with two buttons and the stretch, count is 3 and the new
    // button lands at index 2.
    l->insertWidget(l->count() - 1, w);
}

void addStripSpacing(Wallpaper* strip, int pixels) {
    QHBoxLayout* l = stripLayout(strip);
    l->insertSpacing(l->count() - 1, pixels);
}

QToolButton* makeSpeedButton(QWidget* parent, const char* objectName, const QString& text,
                             const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

ColorMemo* makeRecipeView(QWidget* parent, const char* objectName, bool decorated) {
    auto* m = new ColorMemo(parent);
    m->setObjectName(objectName);
    m->setDecorated(decorated);
    if (decorated) {
        QPalette p = m->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
        m->setPalette(p);
        // Recipes are read, not edited: long lines wrap instead of hiding past the edge.
        m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
    return m;
}

QPlainTextEdit* makeCommentView(QWidget* parent, const char* objectName) {
    auto* c = new QPlainTextEdit(parent);
    c->setObjectName(objectName);
    c->setReadOnly(true);
    c->setFixedHeight(86);
    QPalette p = c->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    c->setPalette(p);
    // An explicit hide holds when the parent is shown; without it the box would appear together
    // with the page.
    c->hide();
    return c;
}

QSplitter* makeSplitter(Qt::Orientation o, QWidget* parent, const char* objectName) {
    auto* s = new QSplitter(o, parent);
    s->setObjectName(objectName);
    s->setChildrenCollapsible(false);
    return s;
}

QSplitter* makeViewWithComment(QWidget* parent, const char* splitterName, QWidget* view, QWidget* comment) {
    QSplitter* s = makeSplitter(Qt::Vertical, parent, splitterName);
    s->addWidget(view);
    s->addWidget(comment);
    s->setStretchFactor(0, 1);
    s->setStretchFactor(1, 0);
    return s;
}

void shareSplitter(QSplitter* s, const QList<int>& sizes, const QList<int>& stretches) {
    // Stretch factors go by pane index, so the panes must already be in the splitter.
    for (int i = 0; i < stretches.size(); ++i)
        s->setStretchFactor(i, stretches[i]);
    s->setSizes(sizes);
}

void addRecipePane(QSplitter* outer, QWidget* page, QWidget* list, const RecipePane& pane,
                   const RecipePaneLook& look) {
    // The members of pane are references, so these assignments set the caller's own pointers even
    // though pane is const.
    pane.view = makeRecipeView(page, pane.viewName, look.decorated);
    pane.comment = makeCommentView(page, pane.commentName);
    pane.splitter = makeViewWithComment(outer, pane.splitterName, pane.view, pane.comment);
    // The inner splitter already has outer as its parent; adding the list first and the splitter
    // after it makes the list pane 0, as sizes and stretches expect.
    outer->addWidget(list);
    outer->addWidget(pane.splitter);
    shareSplitter(outer, look.sizes, {look.listStretch, look.viewStretch});
}

QLabel* makeStripCaption(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #10303A; background: transparent;"));
    return l;
}

// "рецепт", "рецепта" or "рецептов", as Russian says it after n.
QString recipesWord(int n) {
    const int last2 = n % 100;
    const int last = n % 10;
    // The teens go first, as their last digit would mislead: 112 gives last2 12 and "рецептов",
    // while 22 passes on to "рецепта" and 21 to "рецепт".
    if (last2 >= 11 && last2 <= 14)
        return u("рецептов");
    if (last == 1)
        return u("рецепт");
    if (last >= 2 && last <= 4)
        return u("рецепта");
    return u("рецептов");
}

} // namespace snedar::ui
