/*
 * Shows a list of sections beside a grid holding the chosen section's table. Each showing of the
 * page runs InitialCalory, which loads the section names and first table and rebuilds the list.
 * Later choices go through showSection, which names the section in the panel and has OutCalory
 * load its table. Both loaders fill the same m_grid, from which the grid widget is then drawn.
 */
#include "ui/pages/CaloriesPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "reference/Calories.h"
#include "ui/PageContext.h"
#include "ui/QtPlatform.h"
#include "ui/ReferenceGrid.h"

namespace {

// Starting pixel widths, one for each column, also passed to fitColumnsToPage after each fill. If
// kCaloryColumns grows, add a width here, since missing entries would silently be 0.
constexpr int kWidths[snedar::kCaloryColumns] = {107, 53, 53, 55, 57, 148};

} // namespace

CaloriesPage::CaloriesPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("CaloriesPage");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    m_sectionList = new QListWidget(this);
    m_sectionList->setObjectName("ListBox14");
    m_sectionList->setFixedWidth(271);
    QFont lf = m_sectionList->font();
    lf.setBold(true);
    lf.setPointSize(lf.pointSize() + 1);
    m_sectionList->setFont(lf);
    m_sectionList->setSpacing(3);
    // The chosen section stands out on the picture without hiding it; a style
    // sheet would drop the picture, so the palette carries the colours.
    QPalette lp = m_sectionList->palette();
    lp.setColor(QPalette::Text, QColor(0x40, 0x20, 0x00));
    lp.setColor(QPalette::Highlight, QColor(0x00, 0x60, 0x60, 170));
    lp.setColor(QPalette::HighlightedText, Qt::white);
    m_sectionList->setPalette(lp);
    left->addWidget(m_sectionList, 1);
    auto* note = new QLabel(QString::fromUtf8("Выберите нужный раздел,\nи вы узнаете все о калорийности\n"
                                              "выбранных продкутов"),
                            this);
    note->setObjectName("CaloriesNote");
    note->setAlignment(Qt::AlignCenter);
    note->setFixedWidth(271);
    left->addWidget(note);
    h->addLayout(left);

    kalG = new QTableWidget(this);
    kalG->setObjectName("kalG");
    snedar::ui::setUpReferenceGrid(kalG);
    kalG->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    kalG->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QPalette p = kalG->palette();
    // Background and text colours are taken as a pair from the tooltip colours; changing only one
    // could make the text unreadable under some desktop themes.
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    kalG->setPalette(p);
    kalG->setColumnCount(snedar::kCaloryColumns);
    for (int c = 0; c < snedar::kCaloryColumns; ++c)
        kalG->setColumnWidth(c, kWidths[c]);
    h->addWidget(kalG, 1);

    connect(m_sectionList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            ListBox14Click(row);
    });
    // A click on the row that is already current changes no row, so currentRowChanged stays
    // silent; this connection lets such a click load the section, for example row 0 just after a
    // refill.
    connect(m_sectionList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListBox14Click(m_sectionList->row(item)); });
}

void CaloriesPage::InitialCalory() {
    const bool loaded =
        snedar::InitialCalory(m_context.appFolder(), m_sections, m_grid, m_context.platform());
    // Clearing the list and setting its row can emit currentRowChanged. The flag keeps those
    // signals from reaching showSection, which would read the first table a second time and change
    // the panel text.
    m_filling = true;
    m_sectionList->clear();
    for (const auto& s : m_sections)
        m_sectionList->addItem(snedar::ui::fromCp(s));
    // Section 1 is the one shown.
    if (loaded && m_sectionList->count() > 0)
        m_sectionList->setCurrentRow(0);
    m_filling = false;
    snedar::ui::showTextGrid(kalG, m_grid, false);
    snedar::ui::fitColumnsToPage(kalG, QList<int>(std::begin(kWidths), std::end(kWidths)));
}

void CaloriesPage::OutCalory(int k) {
    // On failure the grid is not redrawn, but the columns are still fitted to the page.
    if (snedar::OutCalory(m_context.appFolder(), k, m_grid))
        snedar::ui::showTextGrid(kalG, m_grid, false);
    snedar::ui::fitColumnsToPage(kalG, QList<int>(std::begin(kWidths), std::end(kWidths)));
}

void CaloriesPage::showSection(int row) {
    // QListWidget reports row -1 when nothing is current; the upper bound guards the index into
    // m_sections.
    if (row < 0 || row >= static_cast<int>(m_sections.size()))
        return;
    m_context.setPanelText(1, snedar::ui::fromCp(m_sections[row]));
    // List rows count from 0 and sections from 1, so row 2 loads section 3.
    OutCalory(row + 1);
}

void CaloriesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    InitialCalory();
}
