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
    auto* v = pageColumn(this, "QuickPage");
    Wallpaper6 = makeStrip(this, "Wallpaper6");
    SpeedButton39 = makeSpeedButton(Wallpaper6, "SpeedButton39", u("В печать"), u("Выбрать для печати"));
    SpeedButton40 = makeSpeedButton(Wallpaper6, "SpeedButton40", u("Оценить"), u("Оценить"));
    SpeedButton45 =
        makeSpeedButton(Wallpaper6, "SpeedButton45", u("Комментарий"), u("Комментарий к рецепту"));
    SpeedButton34 = makeSpeedButton(Wallpaper6, "SpeedButton34", u("?"), u("Подсказка"));
    for (QToolButton* b : {SpeedButton39, SpeedButton40, SpeedButton45})
        addToStrip(Wallpaper6, b);
    stripLayout(Wallpaper6)->addWidget(SpeedButton34);
    v->addWidget(Wallpaper6);

    // The query bar has no layout: Splitter12Moved gives the field its width.
    Wallpaper13 = new Wallpaper(this, Wallpaper::Mode::Tile);
    Wallpaper13->setObjectName("Wallpaper13");
    Wallpaper13->setFixedHeight(30);
    Quicktext = new QLineEdit(Wallpaper13);
    Quicktext->setObjectName("Quicktext");
    Quicktext->setPlaceholderText(u("Часть названия рецепта"));
    Quicktext->setGeometry(8, 4, 200, 22);
    v->addWidget(Wallpaper13);

    Splitter12 = makeSplitter(Qt::Horizontal, this, "Splitter12");
    QuickList = new QListView(Splitter12);
    QuickList->setObjectName("QuickList");
    QuickList->setUniformItemSizes(true);
    QuickList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_titles = new QuickTitles(QuickList);
    addRecipePane(Splitter12, this, QuickList,
                  {QuickOut, "QuickOut", Comm4, "Comm4", Splitter17, "Splitter17"}, {{224, 430}});
    v->addWidget(Splitter12, 1);
    Splitter12Moved();

    QuickList->installEventFilter(this);
    connect(Splitter12, &QSplitter::splitterMoved, this, &QuickPage::Splitter12Moved);
    connect(Quicktext, &QLineEdit::textChanged, this, &QuickPage::QuicktextChange);
    connect(SpeedButton39, &QToolButton::clicked, this, [this] { printSelected(m_titles->selectedTitle()); });
    connect(m_titles, &QuickTitles::chosen, this, [this] { QuickListClick(); });
    connect(SpeedButton40, &QToolButton::clicked, this, [this] { SpeedButton40Click(); });
    connect(SpeedButton45, &QToolButton::clicked, this, [this] { SpeedButton45Click(); });
}

bool QuickPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QuickList && event->type() == QEvent::Resize)
        Splitter12Moved();
    return QWidget::eventFilter(watched, event);
}

void QuickPage::showEvent(QShowEvent* event) {
    RecipePage::showEvent(event);
    // Once the page is drawn, the titles are read, so the first key stroke only filters them.
    QTimer::singleShot(0, this, [this] { m_titles->preload(m_context.appFolder()); });
}

void QuickPage::Splitter12Moved() {
    Quicktext->resize(std::max(10, QuickList->width() - 16), Quicktext->height());
}

void QuickPage::listTitlesLike() {
    auto text = typedText(m_context.platform(), Quicktext->text());
    if (!text || text->size() < 2)
        return; // one letter leaves the list as it is
    if (m_titles->listTitlesLike(m_context.appFolder(), *text, m_context.volumes(), m_context.platform()) ==
        snedar::LoadStatus::Fatal)
        QCoreApplication::exit(1);
}

void QuickPage::SpeedButton40Click() {
    rateSelected(m_titles->selectedTitle());
}

void QuickPage::SpeedButton45Click() {
    commentOnSelected(m_titles->selectedTitle(), snedar::ui::RecipeView::Quick);
}

std::string QuickPage::selectedTitle() const {
    return m_titles->currentTitle();
}

void QuickPage::showChosenTitle() {
    if (auto title = m_titles->showCurrent())
        m_context.showRecipe(RecipeView::Quick, *title);
}
