/*
 * Shows a table of rating statistics in one of five orders, with the chosen row's recipe beside
 * it. StartStatObrab fetches m_servers, which OutStatistica passes on when it reads the rows, so
 * it belongs before the table is first shown. OutStatistica loads from the application folder; the
 * other orders go through reorder, which sorts the rows the model already holds. The order is
 * picked on a second tab and applied on return to the table. m_shownRow remembers the row whose
 * recipe is on view and is reset whenever the rows are replaced.
 */
#include "ui/pages/RatingsPage.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/ColorMemo.h"
#include "ui/ElidedTips.h"
#include "ui/QtPlatform.h"
#include "ui/Wallpaper.h"
#include "ui/exchange/StatisticsModel.h"
#include "ui/pages/PageKit.h"

using namespace snedar::ui;
using snedar::StatOrder;

RatingsPage::RatingsPage(snedar::ui::PageContext& context, QWidget* parent) : RecipePage(context, parent) {
    setObjectName("RatingsPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_buttonStrip = makeStrip(this, "Wallpaper9");
    v->addWidget(m_buttonStrip);
    m_rateButton = makeSpeedButton(m_buttonStrip, "SpeedButton42", u("Оценить"), u("Оценить"));
    addToStrip(m_buttonStrip, m_rateButton);
    m_helpButton = makeSpeedButton(m_buttonStrip, "SpeedButton41", u("?"), u("Помощь по разделу"));
    addToStrip(m_buttonStrip, m_helpButton);
    connect(m_rateButton, &QToolButton::clicked, this, &RatingsPage::SpeedButton42Click);

    m_tableAndRecipe = makeSplitter(Qt::Horizontal, this, "Splitter13");
    m_views = new QTabWidget(m_tableAndRecipe);
    m_views->setObjectName("PageControl5");
    m_views->setTabPosition(QTabWidget::South);

    m_model = new StatisticsModel(this);
    m_ratingsGrid = new QTableView(m_views);
    m_ratingsGrid->setObjectName("SG1");
    m_ratingsGrid->setModel(m_model);
    m_ratingsGrid->verticalHeader()->hide();
    m_ratingsGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ratingsGrid->verticalHeader()->setDefaultSectionSize(20);
    m_ratingsGrid->horizontalHeader()->setHighlightSections(false);
    m_ratingsGrid->horizontalHeader()->setStretchLastSection(false);
    m_ratingsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ratingsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ratingsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ratingsGrid->setWordWrap(false);
    m_ratingsGrid->setTextElideMode(Qt::ElideRight);
    m_ratingsGrid->setItemDelegate(new snedar::ui::ElidedTips(m_ratingsGrid));
    // The widths follow the grid's own width as well: it changes when the page first shows.
    m_ratingsGrid->viewport()->installEventFilter(this);
    connect(m_ratingsGrid, &QTableView::clicked, this, [this] { SG1Click(); });
    // The selection model exists only once setModel has run, so this has to stay below it. A mouse
    // click may arrive here and through clicked as well; showChosenRow drops the second call.
    connect(m_ratingsGrid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SG1Click(); });
    m_views->addTab(m_ratingsGrid, u("Каталог"));

    auto* sorts = new QWidget(m_views);
    sorts->setObjectName("SortPage");
    auto* sv = new QVBoxLayout(sorts);
    sv->setContentsMargins(12, 12, 12, 12);
    m_sortChoice = new QButtonGroup(sorts);
    const std::pair<const char*, const char*> options[] = {{"SortArrival", "В порядке поступления"},
                                                           {"SortDate", "По дате голосования"},
                                                           {"SortScore", "По количеству балов"},
                                                           {"SortVotes", "По количеству голосов"},
                                                           {"SortAverage", "Самые высоко оцениваемые"}};
    // The ids run from 0 in the order of options, and chosenOrder casts them straight to
    // StatOrder. A new choice must therefore take the same place in both, or a button would apply
    // another order.
    int id = 0;
    for (const auto& [name, caption] : options) {
        auto* r = new QRadioButton(u(caption), sorts);
        r->setObjectName(name);
        m_sortChoice->addButton(r, id++);
        sv->addWidget(r);
    }
    // Id 1 is "По дате голосования", so the table starts sorted by date.
    m_sortChoice->button(1)->setChecked(true);
    auto* note = new QLabel(u("Выбранный порядок применяется при возврате на страницу \"Каталог\"."), sorts);
    note->setWordWrap(true);
    note->setEnabled(false);
    sv->addSpacing(8);
    sv->addWidget(note);
    sv->addStretch(1);
    m_views->addTab(sorts, u("Сортировка"));
    // Connected after both tabs are added: adding the first one already changes the current tab
    // and would call the handler while the page is half built.
    connect(m_views, &QTabWidget::currentChanged, this, [this] { PageControl5Change(); });

    m_recipe = makeRecipeView(this, "ColorMemo1");
    m_comment = makeCommentView(this, "Comm6");
    m_recipeAndComment = makeViewWithComment(m_tableAndRecipe, "Splitter21", m_recipe, m_comment);
    // The table side goes in first, because the stretch factors and sizes that follow address the
    // panes by position.
    m_tableAndRecipe->addWidget(m_views);
    m_tableAndRecipe->addWidget(m_recipeAndComment);
    // The table widens with the window too, by a third of what it gains.
    m_tableAndRecipe->setStretchFactor(0, 1);
    m_tableAndRecipe->setStretchFactor(1, 2);
    // The table's five columns need more than the 390 pixels of old in today's fonts.
    m_tableAndRecipe->setSizes({450, 340});
    connect(m_tableAndRecipe, &QSplitter::splitterMoved, this, [this] { Splitter13Moved(); });
    v->addWidget(m_tableAndRecipe, 1);
    Splitter13Moved();
}

void RatingsPage::StartStatObrab() {
    m_servers = snedar::StartStatObrab(m_context.appFolder(), m_context.platform());
}

void RatingsPage::OutStatistica() {
    // Row 2 may hold another title after this, so the remembered number must not make
    // showChosenRow skip it.
    m_shownRow = -1;
    m_model->setRows(snedar::OutStatistica(m_context.appFolder(), m_servers));
    Splitter13Moved();
}

// Takes a function that sorts in place, and runs it on a copy that then replaces the model's rows.
// It starts from the rows as last shown and reads nothing anew from the folder.
void RatingsPage::reorder(void (*order)(std::vector<snedar::StatRow>&)) {
    // The work copy: the rows as shown.
    std::vector<snedar::StatRow> rows = m_model->rows();
    order(rows);
    m_shownRow = -1;
    m_model->setRows(std::move(rows));
    Splitter13Moved();
}

void RatingsPage::OutofDateStat() {
    reorder(snedar::OutofDateStat);
}
void RatingsPage::BallStat() {
    reorder(snedar::BallStat);
}
void RatingsPage::GolStat() {
    reorder(snedar::GolStat);
}
void RatingsPage::MaxStat() {
    reorder(snedar::MaxStat);
}

StatOrder RatingsPage::chosenOrder() const {
    // checkedId is -1 when no button is checked; that becomes 0, the first option.
    return static_cast<StatOrder>(std::max(0, m_sortChoice->checkedId()));
}

void RatingsPage::followViewChange() {
    // Leaving for the sort tab changes nothing; the order is applied when the table's tab comes
    // back.
    if (m_views->currentWidget() != m_ratingsGrid)
        return;
    showChosenOrder();
}

void RatingsPage::showStartingTable() {
    // Loading comes first because the sorts work on rows already in the model. For the arrival
    // order this load is enough, and the test below saves a second one.
    OutStatistica();
    // The table shows from the start the order the sort page offers as chosen.
    if (chosenOrder() != StatOrder::Arrival)
        showChosenOrder();
}

void RatingsPage::showChosenOrder() {
    switch (chosenOrder()) {
    case StatOrder::Arrival:
        // Sorting has overwritten the arrival order in the model, so it can be had back only by
        // reading the rows again.
        OutStatistica();
        break;
    case StatOrder::Date:
        OutofDateStat();
        break;
    case StatOrder::Score:
        BallStat();
        break;
    case StatOrder::Votes:
        GolStat();
        break;
    case StatOrder::Average:
        MaxStat();
        break;
    }
}

std::string RatingsPage::selectedTitle() const {
    const QModelIndex current = m_ratingsGrid->currentIndex();
    // The current row may stay current without being selected; such a row does not count, and
    // nothing is shown or rated for it.
    if (!current.isValid() || !m_ratingsGrid->selectionModel()->isRowSelected(current.row(), {}))
        return {};
    return m_model->cell(current.row(), snedar::kStatTitle);
}

void RatingsPage::showChosenRow() {
    const std::string title = selectedTitle();
    const int row = m_ratingsGrid->currentIndex().row();
    // An invalid current index gives row -1, but its title is empty, so it stops here as well.
    // Clicking row 4 shows it on the selection change, and the click that follows finds m_shownRow
    // at 4 and returns.
    if (title.empty() || row == m_shownRow)
        return;
    m_shownRow = row;
    m_context.showRecipe(RecipeView::Ratings, title);
}

void RatingsPage::rateChosen() {
    const std::string title = selectedTitle();
    // The page does no rating itself; it hands the title to whoever is connected to the signal.
    if (!title.empty())
        emit rateTitle(title);
}

void RatingsPage::fitGridColumns() {
    // The widths of old (a date in 60 pixels, a server in 80) held the texts in
    // the original small font; each column now gets at least what its header
    // and its texts need, and the title takes the rest of the grid.
    QHeaderView* header = m_ratingsGrid->horizontalHeader();
    // QTableView makes sizeHintForColumn protected, while its base class keeps it public, so the
    // call goes through a base pointer.
    const QAbstractItemView* view = m_ratingsGrid;
    auto fitted = [&](int column, int least) {
        return std::max({least, view->sizeHintForColumn(column), header->sectionSizeHint(column)});
    };
    const int date =
        std::max(60, m_ratingsGrid->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 10);
    // Entry 0 is a placeholder: the title column is sized last, from what the other four leave.
    const int widths[] = {0, fitted(1, date), fitted(2, 35), fitted(3, 53), fitted(4, 80)};
    // With a viewport of 600 and the others at 75, 35, 53 and 80, rest is 357 and the title gets
    // all of it. With a viewport of 400 rest is 157; a title needing 300 then gets 240, and the
    // grid has to scroll sideways.
    int rest = m_ratingsGrid->viewport()->width();
    for (int c = 1; c < 5; ++c) {
        m_ratingsGrid->setColumnWidth(c, widths[c]);
        rest -= widths[c];
    }
    // A title longer than 240 pixels and the room left ends in "…", its whole text a tip,
    // so that the numbers and the server stay in view.
    m_ratingsGrid->setColumnWidth(0, std::max(std::min(fitted(0, 40), 240), rest));
}

bool RatingsPage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_ratingsGrid->viewport() && e->type() == QEvent::Resize)
        Splitter13Moved();
    // The resize is passed on, not swallowed, so the viewport still handles it unless the base
    // class stops it.
    return RecipePage::eventFilter(watched, e);
}
