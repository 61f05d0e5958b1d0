#pragma once

#include <string>
#include <vector>

#include "common/Platform.h"
#include "reference/TextGrid.h"

namespace snedar {

struct TableEntry {
    std::string name; // as shown in the table list (Windows-1251)
    std::string file; // table file in db/ (Windows-1251)
};

// db/table.inf: pairs of a name line and a file line. Empty when it cannot be opened.
std::vector<TableEntry> LoadTabe(const std::string& appFolder);

enum class TableLoad {
    Shown,     // the grid holds the table
    NotOpened, // the file could not be opened (or its name would leave db/); the grid is unchanged
    BadNumber, // a column count or width was no number; reported, the grid as far as it was filled
};

// Shows a table file in the grid: N, N titles, N widths, then data rows of N
// cells until the end of the file (at least one row).
TableLoad showTable(const std::string& appFolder, const TableEntry& entry, TextGrid& grid,
                    const Platform& platform);

} // namespace snedar
