/*
 * Loads the calorie section list and fills a grid from numbered table files, both found in the
 * application folder's calorie folder. InitialCalory() takes the list first and shows table 1 only
 * if that worked. List errors go to the platform as messages, whereas a missing table is told only
 * by the return value.
 */
#include "reference/Calories.h"

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/LineReader.h"
#include "reference/IntegerText.h"

namespace snedar {

std::string caloryFolder(const std::string& appFolder) {
    return findIgnoringCase(appFolder, "kalory");
}

std::optional<std::vector<std::string>> loadCalorySections(const std::string& appFolder,
                                                           const Platform& platform) {
    const std::string path = dataFilePath(caloryFolder(appFolder), "index.lst");
    LineReader reader(path);
    if (!reader.isOpen()) {
        platform.message(cannotOpenMessage(path));
        return std::nullopt;
    }
    std::vector<std::string> read;
    std::string line;
    while (reader.next(line))
        read.push_back(line);
    // Lines read before an error are discarded, so a caller never gets a partial list.
    if (reader.failed()) {
        platform.message(cp1251("Ошибка чтения файла ") + cp1251(path));
        return std::nullopt;
    }
    return read;
}

bool OutCalory(const std::string& appFolder, int k, TextGrid& grid) {
    LineReader reader(dataFilePath(caloryFolder(appFolder), std::to_string(k) + ".db"));
    if (!reader.isOpen())
        return false;
    grid.setColumnCount(kCaloryColumns);
    int row = 0;
    std::string line;
    // The body runs before the end is tested, so even an empty file gives one row of empty cells.
    do {
        if (grid.rowCount() <= row)
            grid.setRowCount(row + 1);
        // Cells past the end of the file are set empty, which also clears text of an earlier
        // table. A file of 15 lines gives three rows, the last with one filled cell.
        for (int c = 0; c < kCaloryColumns; ++c)
            grid.setCell(c, row, reader.next(line) ? line : std::string());
        (void)reader.next(line); // the seventh line of a group is not shown; at the end there is none
        ++row;
    } while (!reader.atEnd());
    // Rows were only added so far; this cuts those left from a longer table.
    grid.setRowCount(row);
    return true;
}

bool InitialCalory(const std::string& appFolder, std::vector<std::string>& sections, TextGrid& grid,
                   const Platform& platform) {
    auto loaded = loadCalorySections(appFolder, platform);
    // On failure both sections and grid stay as they were.
    if (!loaded)
        return false;
    sections = std::move(*loaded);
    (void)OutCalory(appFolder, 1, grid); // without its table section 1 shows nothing; the list still stands
    return true;
}

} // namespace snedar
