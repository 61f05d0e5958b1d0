/*
 * Finds recipes by a part of their title: the typed text filters the list, and the chosen title is
 * shown in the recipe view beside it. QuickTitles looks after the list's contents and selection,
 * while this page supplies the query and passes the selected title on to printing, rating and
 * commenting. The query field sits outside any layout, so its width is refitted whenever the
 * list's width changes.
 */
#include "ui/pages/QuickPage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ColorMemo.h"
#include "ui/QtPlatform.h"
#include "ui/UserActions.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"
#include "ui/pages/QuickTitles.h"

using namespace snedar::ui;

QuickPage::QuickPage(snedar::ui::PageContext& context, QWidget* parent) : RecipePage(context, parent) {
    setObjectName("QuickPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_buttonStrip = makeStrip(this, "Wallpaper6");
    m_printButton = makeSpeedButton(m_buttonStrip, "SpeedButton39", u("В печать"), u("Выбрать для печати"));
    m_rateButton = makeSpeedButton(m_buttonStrip, "SpeedButton40", u("Оценить"), u("Оценить"));
    m_commentButton =
        makeSpeedButton(m_buttonStrip, "SpeedButton45", u("Комментарий"), u("Комментарий к рецепту"));
    m_helpButton = makeSpeedButton(m_buttonStrip, "SpeedButton34", u("?"), u("Подсказка"));
    for (QToolButton* b : {m_printButton, m_rateButton, m_commentButton})
        addToStrip(m_buttonStrip, b);
    stripLayout(m_buttonStrip)->addWidget(m_helpButton);
    v->addWidget(m_buttonStrip);

    // The query bar has no layout: Splitter12Moved gives the field its width.
    m_queryBar = new Wallpaper(this, Wallpaper::Mode::Tile);
    m_queryBar->setObjectName("Wallpaper13");
    m_queryBar->setFixedHeight(30);
    m_query = new QLineEdit(m_queryBar);
    m_query->setObjectName("Quicktext");
    m_query->setPlaceholderText(u("Часть названия рецепта"));
    // Only the width changes later, so the position and height given here stay: 4 above, 22 for
    // the field and 4 below fill the bar's 30 pixels.
    m_query->setGeometry(8, 4, 200, 22);
    v->addWidget(m_queryBar);

    m_titlesAndRecipe = makeSplitter(Qt::Horizontal, this, "Splitter12");
    m_titleList = new QListView(m_titlesAndRecipe);
    m_titleList->setObjectName("QuickList");
    m_titleList->setUniformItemSizes(true);
    m_titleList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_titles = new QuickTitles(m_titleList);
    m_recipe = makeRecipeView(this, "QuickOut");
    m_comment = makeCommentView(this, "Comm4");
    m_recipeAndComment = makeViewWithComment(m_titlesAndRecipe, "Splitter17", m_recipe, m_comment);
    m_titlesAndRecipe->addWidget(m_titleList);
    m_titlesAndRecipe->addWidget(m_recipeAndComment);
    // The list widens with the window too, by a third of what it gains.
    m_titlesAndRecipe->setStretchFactor(0, 1);
    m_titlesAndRecipe->setStretchFactor(1, 2);
    m_titlesAndRecipe->setSizes({224, 430});
    v->addWidget(m_titlesAndRecipe, 1);
    // Setting the sizes in code does not emit splitterMoved, so the first fit is asked for
    // directly.
    Splitter12Moved();

    // splitterMoved reports only a dragged handle. When the window itself is resized the list
    // changes width without it, and the filter catches that case.
    m_titleList->installEventFilter(this);
    connect(m_titlesAndRecipe, &QSplitter::splitterMoved, this, &QuickPage::Splitter12Moved);
    connect(m_query, &QLineEdit::textChanged, this, &QuickPage::QuicktextChange);
    connect(m_printButton, &QToolButton::clicked, this, [this] { printSelected(m_titles->selectedTitle()); });
    connect(m_titles, &QuickTitles::chosen, this, [this] { QuickListClick(); });
    connect(m_rateButton, &QToolButton::clicked, this, [this] { SpeedButton40Click(); });
    connect(m_commentButton, &QToolButton::clicked, this, [this] { SpeedButton45Click(); });
}

// Only watches the resize: the event is passed on, so the list still handles it.
bool QuickPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_titleList && event->type() == QEvent::Resize)
        Splitter12Moved();
    return QWidget::eventFilter(watched, event);
}

void QuickPage::showEvent(QShowEvent* event) {
    RecipePage::showEvent(event);
    // Once the page is drawn, the titles are read, so the first key stroke only filters them.
    QTimer::singleShot(0, this, [this] { m_titles->preload(m_context.appFolder()); });
}

void QuickPage::fitQuery() {
    // The field starts 8 pixels in, so taking off 16 leaves the same margin on the right: a list
    // 224 wide gives 208. The floor of 10 keeps the width positive when the list is dragged almost
    // shut.
    m_query->resize(std::max(10, m_titleList->width() - 16), m_query->height());
}

// Does nothing when typedText() yields no text. As short text returns early too, erasing "борщ"
// letter by letter leaves the titles found for "бо" on show, even once the field is empty.
void QuickPage::listTitlesLike() {
    auto text = typedText(m_context.platform(), m_query->text());
    if (!text || text->size() < 2)
        return; // one letter leaves the list as it is
    if (m_titles->listTitlesLike(m_context.appFolder(), *text, m_context.volumes(), m_context.platform()) ==
        snedar::LoadStatus::Fatal)
        QCoreApplication::exit(1);
}

void QuickPage::rateChosen() {
    rateSelected(m_titles->selectedTitle());
}

// The view is passed along with the title to say which page's recipe the comment belongs to.
void QuickPage::commentOnChosen() {
    commentOnSelected(m_titles->selectedTitle(), snedar::ui::RecipeView::Quick);
}

std::string QuickPage::selectedTitle() const {
    return m_titles->currentTitle();
}

// Without a current title nothing is shown anew, and the recipe view keeps what it had.
void QuickPage::showChosenTitle() {
    if (auto title = m_titles->showCurrent())
        m_context.showRecipe(RecipeView::Quick, *title);
}
