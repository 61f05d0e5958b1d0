#pragma once

#include <QList>

class QTableWidget;

namespace snedar {
class TextGrid;
}

namespace snedar::ui {

// A read-only grid of the reference pages: whole-row selection, no editing,
// no row numbers; row 0 of the data becomes the fixed header row.
void setUpReferenceGrid(QTableWidget* table);

// Shows grid in table: row 0 as the header, the other rows below. Widths of
// the data are applied when applyWidths is set (0 keeps the table's own).
void showTextGrid(QTableWidget* table, const snedar::TextGrid& grid, bool applyWidths);

// Widens the columns whose header or cells need more room, as far as the
// grid's width allows and never below floors (the widths the data fix); a
// header or cell that is still cut shows its whole text as a tooltip. Runs
// again whenever the grid changes size, until the next call; no floors at all
// leave the widths as they are from now on.
void fitColumnsToPage(QTableWidget* table, const QList<int>& floors);

} // namespace snedar::ui
