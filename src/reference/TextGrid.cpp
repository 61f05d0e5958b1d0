/*
 * Resizes the grid so that each row stays exactly as wide as the column count, taking negative
 * counts as zero.
 */
#include "reference/TextGrid.h"

namespace snedar {

void TextGrid::setColumnCount(int columns) {
    m_columns = columns < 0 ? 0 : columns;
    m_widths.resize(m_columns, 0);
    for (auto& r : m_rows)
        r.resize(m_columns);
}

void TextGrid::setRowCount(int rows) {
    m_rows.resize(rows < 0 ? 0 : rows, std::vector<std::string>(m_columns));
}

} // namespace snedar
