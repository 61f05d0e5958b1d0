#pragma once

#include <string>
#include <vector>

namespace snedar {

// The content of a string grid as the reference pages show it: row 0 is the
// header row; every row has columnCount() cells. Widths are in pixels, 0 where
// the data set none.
class TextGrid {
public:
    int columnCount() const { return m_columns; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }

    // Cells keep their text where both counts allow; new cells are empty.
    void setColumnCount(int columns);
    void setRowCount(int rows);

    const std::string& cell(int column, int row) const { return m_rows[row][column]; }
    void setCell(int column, int row, std::string text) { m_rows[row][column] = std::move(text); }
    const std::vector<std::string>& row(int row) const { return m_rows[row]; }

    int width(int column) const { return m_widths[column]; }
    void setWidth(int column, int pixels) { m_widths[column] = pixels; }
    const std::vector<int>& widths() const { return m_widths; }

private:
    int m_columns = 0;
    std::vector<std::vector<std::string>> m_rows;
    std::vector<int> m_widths;
};

} // namespace snedar
