#pragma once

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

} // namespace snedar::ui
