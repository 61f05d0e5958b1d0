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
    auto* h = pageRow(this, "OtherTablesPage", {}, -1);
    OtherTablesSplitter = makeSplitter(Qt::Horizontal, this, "OtherTablesSplitter");
    auto* group = new QGroupBox(QString::fromUtf8("Список доступных таблиц"), OtherTablesSplitter);
    QFont gf = group->font();
    gf.setBold(true);
    group->setFont(gf);
    auto* gv = new QVBoxLayout(group);
    gv->setContentsMargins(2, 2, 2, 2);
    ListBox15 = new QListWidget(group);
    ListBox15->setObjectName("ListBox15");
    QFont lf = ListBox15->font();
    lf.setBold(false);
    ListBox15->setFont(lf);
    gv->addWidget(ListBox15);
    TGG = new QTableWidget(OtherTablesSplitter);
    TGG->setObjectName("TGG");
    setUpReferenceGrid(TGG);
    QFont f = TGG->font();
    f.setBold(true);
    TGG->setFont(f);
    QPalette p = TGG->palette();
    p.setColor(QPalette::Text, Qt::blue);
    TGG->setPalette(p);
    // The header keeps the window's face; the cells stand on the picture.
    QFont hf = TGG->horizontalHeader()->font();
    hf.setBold(true);
    TGG->horizontalHeader()->setFont(hf);
    OtherTablesSplitter->addWidget(group);
    OtherTablesSplitter->addWidget(TGG);
    OtherTablesSplitter->setStretchFactor(1, 1);
    OtherTablesSplitter->setSizes({180, 470});
    h->addWidget(OtherTablesSplitter);

    connect(ListBox15, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling)
            showTable(row);
    });
    connect(ListBox15, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showTable(ListBox15->row(item)); });
}

void OtherTablesPage::LoadTabe() {
    m_tables = snedar::LoadTabe(m_context.appFolder());
    m_filling = true;
    ListBox15->clear();
    for (const auto& t : m_tables)
        ListBox15->addItem(fromCp(t.name));
    m_filling = false;
}

void OtherTablesPage::showTable(int row) {
    if (row < 0 || row >= static_cast<int>(m_tables.size()))
        return;
    auto result = snedar::showTable(m_context.appFolder(), m_tables[row], m_grid, m_context.platform());
    // A number that failed leaves the grid as far as it was filled: show that much.
    if (result != snedar::TableLoad::NotOpened) {
        showTextGrid(TGG, m_grid, true);
        // A broken table stays exactly as far as it was read; a whole one
        // gets room for its texts beyond the widths of its file.
        QList<int> widths;
        for (int c = 0; result == snedar::TableLoad::Shown && c < TGG->columnCount(); ++c)
            widths << TGG->columnWidth(c);
        fitColumnsToPage(TGG, widths);
    }
}

void OtherTablesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_tables.empty())
        return;
    m_filling = true;
    ListBox15->setCurrentRow(0);
    m_filling = false;
    showTable(0);
}
