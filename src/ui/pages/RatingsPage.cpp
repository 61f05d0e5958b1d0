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
    auto* v = pageColumn(this, "RatingsPage");
    Wallpaper9 = makeStrip(this, "Wallpaper9");
    v->addWidget(Wallpaper9);
    SpeedButton42 = makeSpeedButton(Wallpaper9, "SpeedButton42", u("Оценить"), u("Оценить"));
    addToStrip(Wallpaper9, SpeedButton42);
    SpeedButton41 = makeSpeedButton(Wallpaper9, "SpeedButton41", u("?"), u("Помощь по разделу"));
    addToStrip(Wallpaper9, SpeedButton41);
    connect(SpeedButton42, &QToolButton::clicked, this, &RatingsPage::SpeedButton42Click);

    Splitter13 = makeSplitter(Qt::Horizontal, this, "Splitter13");
    PageControl5 = new QTabWidget(Splitter13);
    PageControl5->setObjectName("PageControl5");
    PageControl5->setTabPosition(QTabWidget::South);

    m_model = new StatisticsModel(this);
    SG1 = new QTableView(PageControl5);
    SG1->setObjectName("SG1");
    SG1->setModel(m_model);
    SG1->verticalHeader()->hide();
    SG1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SG1->verticalHeader()->setDefaultSectionSize(20);
    SG1->horizontalHeader()->setHighlightSections(false);
    SG1->horizontalHeader()->setStretchLastSection(false);
    SG1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG1->setSelectionMode(QAbstractItemView::SingleSelection);
    SG1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG1->setWordWrap(false);
    SG1->setTextElideMode(Qt::ElideRight);
    SG1->setItemDelegate(new snedar::ui::ElidedTips(SG1));
    // The widths follow the grid's own width as well: it changes when the page first shows.
    SG1->viewport()->installEventFilter(this);
    connect(SG1, &QTableView::clicked, this, [this] { SG1Click(); });
    connect(SG1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SG1Click(); });
    PageControl5->addTab(SG1, u("Каталог"));

    auto* sorts = new QWidget(PageControl5);
    sorts->setObjectName("SortPage");
    auto* sv = new QVBoxLayout(sorts);
    sv->setContentsMargins(12, 12, 12, 12);
    SortChoice = new QButtonGroup(sorts);
    const std::pair<const char*, const char*> options[] = {{"SortArrival", "В порядке поступления"},
                                                           {"SortDate", "По дате голосования"},
                                                           {"SortScore", "По количеству балов"},
                                                           {"SortVotes", "По количеству голосов"},
                                                           {"SortAverage", "Самые высоко оцениваемые"}};
    int id = 0;
    for (const auto& [name, caption] : options) {
        auto* r = new QRadioButton(u(caption), sorts);
        r->setObjectName(name);
        SortChoice->addButton(r, id++);
        sv->addWidget(r);
    }
    SortChoice->button(1)->setChecked(true);
    auto* note = new QLabel(u("Выбранный порядок применяется при возврате на страницу \"Каталог\"."), sorts);
    note->setWordWrap(true);
    note->setEnabled(false);
    sv->addSpacing(8);
    sv->addWidget(note);
    sv->addStretch(1);
    PageControl5->addTab(sorts, u("Сортировка"));
    connect(PageControl5, &QTabWidget::currentChanged, this, [this] { PageControl5Change(); });

    // The table's five columns need more than the 390 pixels of old in today's fonts.
    addRecipePane(Splitter13, this, PageControl5,
                  {ColorMemo1, "ColorMemo1", Comm6, "Comm6", Splitter21, "Splitter21"}, {{450, 340}});
    connect(Splitter13, &QSplitter::splitterMoved, this, [this] { Splitter13Moved(); });
    v->addWidget(Splitter13, 1);
    Splitter13Moved();
}

void RatingsPage::StartStatObrab() {
    m_servers = snedar::StartStatObrab(m_context.appFolder(), m_context.platform());
}

void RatingsPage::OutStatistica() {
    m_shownRow = -1;
    m_model->setRows(snedar::OutStatistica(m_context.appFolder(), m_servers));
    Splitter13Moved();
}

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
    return static_cast<StatOrder>(std::max(0, SortChoice->checkedId()));
}

void RatingsPage::PageControl5Change() {
    if (PageControl5->currentWidget() != SG1)
        return;
    showChosenOrder();
}

void RatingsPage::showStartingTable() {
    OutStatistica();
    // The table shows from the start the order the sort page offers as chosen.
    if (chosenOrder() != StatOrder::Arrival)
        showChosenOrder();
}

void RatingsPage::showChosenOrder() {
    switch (chosenOrder()) {
    case StatOrder::Arrival:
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
    const QModelIndex current = SG1->currentIndex();
    if (!current.isValid() || !SG1->selectionModel()->isRowSelected(current.row(), {}))
        return {};
    return m_model->cell(current.row(), snedar::kStatTitle);
}

void RatingsPage::SG1Click() {
    const std::string title = selectedTitle();
    const int row = SG1->currentIndex().row();
    if (title.empty() || row == m_shownRow)
        return;
    m_shownRow = row;
    m_context.showRecipe(RecipeView::Ratings, title);
}

void RatingsPage::SpeedButton42Click() {
    const std::string title = selectedTitle();
    if (!title.empty())
        emit rateTitle(title);
}

void RatingsPage::Splitter13Moved() {
    // The widths of old (a date in 60 pixels, a server in 80) held the texts in
    // the original small font; each column now gets at least what its header
    // and its texts need, and the title takes the rest of the grid.
    QHeaderView* header = SG1->horizontalHeader();
    const QAbstractItemView* view = SG1;
    auto fitted = [&](int column, int least) {
        return std::max({least, view->sizeHintForColumn(column), header->sectionSizeHint(column)});
    };
    const int date = std::max(60, SG1->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 10);
    const int widths[] = {0, fitted(1, date), fitted(2, 35), fitted(3, 53), fitted(4, 80)};
    int rest = SG1->viewport()->width();
    for (int c = 1; c < 5; ++c) {
        SG1->setColumnWidth(c, widths[c]);
        rest -= widths[c];
    }
    // A title longer than 240 pixels and the room left ends in "…", its whole text a tip,
    // so that the numbers and the server stay in view.
    SG1->setColumnWidth(0, std::max(std::min(fitted(0, 40), 240), rest));
}

bool RatingsPage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == SG1->viewport() && e->type() == QEvent::Resize)
        Splitter13Moved();
    return RecipePage::eventFilter(watched, e);
}
