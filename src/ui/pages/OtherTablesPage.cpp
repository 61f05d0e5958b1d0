/*
 * Shows a list of table names beside a grid holding the chosen table. LoadTabe reads the entries
 * into m_tables and fills the list in the same order, so a list row is also an index into
 * m_tables; until it has run, the page stays empty. showTable loads one entry into m_grid and
 * copies that to the widget. Showing the page again returns to the first table.
 */
#include "ui/pages/OtherTablesPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/PageContext.h"
#include "ui/QtPlatform.h"
#include "ui/ReferenceGrid.h"
#include "ui/pages/PageKit.h"

using namespace snedar::ui;

OtherTablesPage::OtherTablesPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("OtherTablesPage");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    m_columns = makeSplitter(Qt::Horizontal, this, "OtherTablesSplitter");
    auto* group = new QGroupBox(QString::fromUtf8("Список доступных таблиц"), m_columns);
    QFont gf = group->font();
    gf.setBold(true);
    group->setFont(gf);
    auto* gv = new QVBoxLayout(group);
    gv->setContentsMargins(2, 2, 2, 2);
    m_tableNames = new QListWidget(group);
    m_tableNames->setObjectName("ListBox15");
    QFont lf = m_tableNames->font();
    lf.setBold(false);
    m_tableNames->setFont(lf);
    gv->addWidget(m_tableNames);
    m_table = new QTableWidget(m_columns);
    m_table->setObjectName("TGG");
    setUpReferenceGrid(m_table);
    QFont f = m_table->font();
    f.setBold(true);
    m_table->setFont(f);
    QPalette p = m_table->palette();
    p.setColor(QPalette::Text, Qt::blue);
    m_table->setPalette(p);
    // The header keeps the window's face; the cells stand on the picture.
    QFont hf = m_table->horizontalHeader()->font();
    hf.setBold(true);
    m_table->horizontalHeader()->setFont(hf);
    m_columns->addWidget(group);
    m_columns->addWidget(m_table);
    m_columns->setStretchFactor(1, 1);
    m_columns->setSizes({180, 470});
    h->addWidget(m_columns);

    // Catches moves by keyboard; m_filling silences the row changes that the code makes itself.
    connect(m_tableNames, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            showTable(row);
    });
    // A click on the row that is already current changes no row, so only this signal loads the
    // table again.
    connect(m_tableNames, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showTable(m_tableNames->row(item)); });
}

void OtherTablesPage::LoadTabe() {
    m_tables = snedar::LoadTabe(m_context.appFolder());
    m_filling = true;
    m_tableNames->clear();
    for (const auto& t : m_tables)
        m_tableNames->addItem(fromCp(t.name));
    m_filling = false;
}

void OtherTablesPage::showTable(int row) {
    // The list reports row -1 when it has no current item.
    if (row < 0 || row >= static_cast<int>(m_tables.size()))
        return;
    auto result = snedar::showTable(m_context.appFolder(), m_tables[row], m_grid, m_context.platform());
    // A number that failed leaves the grid as far as it was filled: show that much.
    if (result != snedar::TableLoad::NotOpened) {
        showTextGrid(m_table, m_grid, true);
        // A broken table stays exactly as far as it was read; a whole one
        // gets room for its texts beyond the widths of its file.
        QList<int> widths;
        // For a table read only in part the condition fails at once, so widths goes on empty.
        for (int c = 0; result == snedar::TableLoad::Shown && c < m_table->columnCount(); ++c)
            widths << m_table->columnWidth(c);
        fitColumnsToPage(m_table, widths);
    }
}

void OtherTablesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_tables.empty())
        return;
    m_filling = true;
    m_tableNames->setCurrentRow(0);
    m_filling = false;
    // Called directly because setCurrentRow(0) gives no signal when row 0 is already current; with
    // m_filling set, the table is loaded once in both cases.
    showTable(0);
}
