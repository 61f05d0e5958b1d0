#include "ui/ReferenceGrid.h"

#include <QHeaderView>
#include <QTableWidget>

#include "reference/TextGrid.h"
#include "ui/QtPlatform.h"

namespace snedar::ui {

void setUpReferenceGrid(QTableWidget* table) {
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->setWordWrap(false);
}

void showTextGrid(QTableWidget* table, const TextGrid& grid, bool applyWidths) {
    const int columns = grid.columnCount();
    const int rows = grid.rowCount() > 0 ? grid.rowCount() - 1 : 0;
    table->setUpdatesEnabled(false);
    table->clearContents();
    table->setColumnCount(columns);
    table->setRowCount(rows);
    QStringList header;
    for (int c = 0; c < columns; ++c)
        header << (grid.rowCount() > 0 ? fromCp(grid.cell(c, 0)) : QString());
    table->setHorizontalHeaderLabels(header);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(fromCp(grid.cell(c, r + 1)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(r, c, item);
        }
    }
    if (applyWidths) {
        for (int c = 0; c < columns; ++c) {
            if (grid.width(c) > 0)
                table->setColumnWidth(c, grid.width(c));
        }
    }
    table->setUpdatesEnabled(true);
}

} // namespace snedar::ui
