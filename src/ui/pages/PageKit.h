#pragma once

#include <QList>
#include <QMargins>
#include <QString>

class ColorMemo;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class QVBoxLayout;
class QWidget;
class Wallpaper;

// Building blocks shared by the pages, so that they look alike.
namespace snedar::ui {

inline constexpr int kStripHeight = 34;
// The main window's width as designed; panes that widen with the window count
// from it, so a window that comes back wide gives them what growing would.
inline constexpr int kDesignedWindowWidth = 656;

// "рецепт", "рецепта" or "рецептов", as Russian says it after n.
QString recipesWord(int n);

// A page's object name and its top layout: flush to the page's edges unless
// margins are given; a spacing of -1 keeps the style's.
QVBoxLayout* pageColumn(QWidget* page, const char* objectName, QMargins margins = {}, int spacing = 0);
QHBoxLayout* pageRow(QWidget* page, const char* objectName, QMargins margins = {}, int spacing = 0);

// A strip of buttons painted with a skin picture. Buttons are added with
// addToStrip and line up from the left; a trailing stretch keeps them there.
Wallpaper* makeStrip(QWidget* parent, const char* objectName, int height = kStripHeight);
void addToStrip(Wallpaper* strip, QWidget* w);
void addStripSpacing(Wallpaper* strip, int pixels);
QHBoxLayout* stripLayout(Wallpaper* strip);

// A flat button of a strip (the role of a speed button): a hint, a hand cursor.
QToolButton* makeSpeedButton(QWidget* parent, const char* objectName, const QString& text,
                             const QString& hint = {});

// A recipe view on the info-tip background; plain views have no spans or links.
ColorMemo* makeRecipeView(QWidget* parent, const char* objectName, bool decorated = true);

// The comment area under a recipe view: read-only, grey, 86 pixels high, hidden at start.
QPlainTextEdit* makeCommentView(QWidget* parent, const char* objectName);

// A vertical splitter holding a recipe view over its comment view. Hiding the
// comment view hides the splitter's handle with it.
QSplitter* makeViewWithComment(QWidget* parent, const char* splitterName, QWidget* view, QWidget* comment);

// A recipe view over its comment, in the second pane of a splitter whose first
// pane is a list: the parts and their object names.
struct RecipePane {
    ColorMemo*& view;
    const char* viewName;
    QPlainTextEdit*& comment;
    const char* commentName;
    QSplitter*& splitter;
    const char* splitterName;
};
struct RecipePaneLook {
    QList<int> sizes;
    // The list widens with the window too, by a third of what it gains.
    int listStretch = 1;
    int viewStretch = 2;
    bool decorated = true;
};
void addRecipePane(QSplitter* outer, QWidget* page, QWidget* list, const RecipePane& pane,
                   const RecipePaneLook& look);

// A splitter's panes: their first sizes, and how they share what the window
// gains (by default the first pane a third of it).
void shareSplitter(QSplitter* s, const QList<int>& sizes, const QList<int>& stretches = {1, 2});

QSplitter* makeSplitter(Qt::Orientation o, QWidget* parent, const char* objectName);

// A caption label painted over a strip (dark bold text on the picture).
QLabel* makeStripCaption(QWidget* parent, const QString& text);

} // namespace snedar::ui
