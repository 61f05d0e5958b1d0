/*
 * Reads the list of extra tables and loads a chosen one into a grid. A table file is read strictly
 * in sequence, one line per value: the column count, the titles, the widths, then the cells row by
 * row, so one missing line shifts everything after it. The grid is first touched once the count
 * has passed its checks.
 */
#include "reference/ExtraTables.h"

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/LineReader.h"
#include "reference/IntegerText.h"

namespace snedar {
namespace {

// A column count beyond this is a damaged file, not a table anyone can read.
constexpr int kMaxColumns = 1000;

} // namespace

std::vector<TableEntry> LoadTabe(const std::string& appFolder) {
    std::vector<TableEntry> list;
    LineReader reader(dataFilePath(appFolder + "/db", "table.inf"));
    if (!reader.isOpen())
        return list;
    std::string name, file;
    while (reader.next(name)) {
        if (!reader.next(file))
            file.clear();
        list.push_back({name, file});
    }
    return list;
}

TableLoad showTable(const std::string& appFolder, const TableEntry& entry, TextGrid& grid,
                    const Platform& platform) {
    // The list comes with updates; a name that leaves db/ is not opened.
    if (!isSafeFileName(entry.file))
        return TableLoad::NotOpened;
    LineReader reader(dataFilePath(appFolder + "/db", entry.file));
    if (!reader.isOpen())
        return TableLoad::NotOpened;
    const std::string fileName = toUtf8(entry.file);
    long lineNumber = 0;
    std::string line;
    // Past the end of the file this gives empty text, so missing cells come out empty while a
    // missing width is reported as no number.
    auto nextLine = [&]() -> std::string {
        ++lineNumber;
        return reader.next(line) ? line : std::string();
    };

    std::string countText = nextLine();
    auto count = parseInteger(countText);
    if (!count) {
        platform.message(notAnIntegerMessage(countText, fileName, lineNumber));
        return TableLoad::BadNumber;
    }
    if (*count < 1 || *count > kMaxColumns) {
        platform.message(
            cp1251("Неверное число столбцов " + std::to_string(*count) + " (" + fileName + ", строка 1)"));
        return TableLoad::BadNumber;
    }
    const int n = *count;
    grid.setColumnCount(n);
    if (grid.rowCount() < 1)
        grid.setRowCount(1);
    for (int c = 0; c < n; ++c)
        grid.setCell(c, 0, nextLine());
    for (int c = 0; c < n; ++c) {
        std::string widthText = nextLine();
        auto width = parseInteger(widthText);
        if (!width) {
            platform.message(notAnIntegerMessage(widthText, fileName, lineNumber));
            return TableLoad::BadNumber;
        }
        grid.setWidth(c, *width);
    }
    // The old data rows go only now, so a bad width above leaves them in the grid under the new
    // titles.
    grid.setRowCount(1);
    // With three columns and seven lines left, this makes three rows, the last with two empty
    // cells.
    do {
        int row = grid.rowCount();
        grid.setRowCount(row + 1);
        for (int c = 0; c < n; ++c)
            grid.setCell(c, row, nextLine());
    } while (!reader.atEnd());
    return TableLoad::Shown;
}

} // namespace snedar
