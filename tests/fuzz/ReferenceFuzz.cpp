// The reference data of any bytes: db/table.inf and a table, db/kod.inf with
// a typed code, kalory/index.lst with a calorie table. Grids stay rectangular
// with the declared number of columns, a table name that would leave db/ is
// never opened, and a country label is a piece of a line of the code file.
#include "FuzzSupport.h"
#include "common/FileLookup.h"
#include "reference/Calories.h"
#include "reference/CountryCodes.h"
#include "reference/ExtraTables.h"
#include "reference/IntegerText.h"
#include "reference/TextGrid.h"

using namespace snedar;
using namespace snedar::fuzz;

namespace {

void checkRectangular(const TextGrid& g) {
    FUZZ_CHECK(g.columnCount() >= 0);
    FUZZ_CHECK(static_cast<int>(g.widths().size()) == g.columnCount());
    for (int r = 0; r < g.rowCount(); ++r)
        FUZZ_CHECK(static_cast<int>(g.row(r).size()) == g.columnCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 6);
    reset();
    QuietPlatform quiet;
    const Platform platform = quiet.platform();

    put("db/table.inf", parts[0]);
    put("db/t1.txt", parts[1]);
    const auto tables = LoadTabe(appFolder());
    FUZZ_CHECK(tables.size() == (referenceLines(parts[0]).size() + 1) / 2);
    for (const auto& t : tables) {
        TextGrid grid;
        grid.setColumnCount(2);
        grid.setRowCount(3);
        const TableLoad shown = showTable(appFolder(), t, grid, platform);
        checkRectangular(grid);
        if (!isSafeFileName(t.file))
            FUZZ_CHECK(shown == TableLoad::NotOpened);
        if (shown == TableLoad::NotOpened)
            FUZZ_CHECK(grid.columnCount() == 2 && grid.rowCount() == 3);
        if (shown == TableLoad::Shown) {
            auto n = parseInteger(referenceLines(parts[1]).at(0));
            FUZZ_CHECK(n && *n == grid.columnCount() && grid.rowCount() >= 2);
        }
    }

    put("db/kod.inf", parts[2]);
    const std::string typed(parts[3].substr(0, 16));
    const CountryLookup c = LookupCountry(appFolder(), typed, platform);
    if (c.outcome == CountryLookup::Outcome::Show && !c.label.empty()) {
        bool fromALine = false;
        for (const auto& l : referenceLines(parts[2]))
            fromALine = fromALine || (l.size() >= c.label.size() &&
                                      l.compare(l.size() - c.label.size(), c.label.size(), c.label) == 0);
        FUZZ_CHECK(fromALine);
    }

    put("kalory/index.lst", parts[4]);
    put("kalory/1.db", parts[5]);
    std::vector<std::string> sections;
    TextGrid grid;
    if (InitialCalory(appFolder(), sections, grid, platform)) {
        FUZZ_CHECK(sections == referenceLines(parts[4]));
        checkRectangular(grid);
        FUZZ_CHECK(grid.columnCount() == kCaloryColumns);
        const std::size_t lines = referenceLines(parts[5]).size();
        FUZZ_CHECK(static_cast<std::size_t>(grid.rowCount()) == std::max<std::size_t>(1, (lines + 6) / 7));
    }
    return 0;
}
