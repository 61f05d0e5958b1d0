/*
 * Checks the list of extra tables and the loading of one table into a TextGrid. LoadTabe turns
 * db/table.inf into name and file pairs, and showTable reads the file of such an entry into the
 * grid. The grid keeps its contents between calls, so several tests show a good table first and
 * then look at what a failing load left of it. Failures come back as a TableLoad value, and only
 * the bad numbers also leave a message.
 */
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "reference/ExtraTables.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Copies the grid to nested UTF-8 vectors so that a whole table compares in one step. Row 0 holds
// the column titles, so a table with two data rows gives three entries.
Rows rows(const TextGrid& g) {
    Rows out;
    for (int r = 0; r < g.rowCount(); ++r) {
        out.emplace_back();
        for (const auto& c : g.row(r))
            out.back().push_back(toUtf8(c));
    }
    return out;
}

TableEntry entry(const char* file) {
    return {cp1251("Таблица"), cp1251(file)};
}

TEST(ExtraTables, ListIsReadInPairsAndALastNameGetsNoFile) {
    AppFolderBuilder app;
    // Five lines make two pairs and a leftover name. The leftover stays in the list with an empty
    // file instead of being dropped.
    app.lines("db/table.inf", {"Духовка", "duhovka.inf", "Крупы", "krupy.inf", "Сироты"});
    auto list = LoadTabe(app.path());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(toUtf8(list[1].name), "Крупы");
    EXPECT_EQ(list[1].file, "krupy.inf");
    EXPECT_EQ(toUtf8(list[2].name), "Сироты");
    EXPECT_EQ(list[2].file, "");
    // A folder without table.inf gives an empty list, not an error.
    EXPECT_TRUE(LoadTabe(AppFolderBuilder().path()).empty());
}

TEST(ExtraTables, TwoColumnsWithFourCellsShowTwoRows) {
    AppFolderBuilder app;
    app.lines("db/t.inf", {"2", "Режим", "Градусы", "120", "80", "Слабый", "150", "Сильный", "250"});
    FakePlatform fake;
    TextGrid grid;
    ASSERT_EQ(showTable(app.path(), entry("t.inf"), grid, fake.platform()), TableLoad::Shown);
    EXPECT_EQ(rows(grid), (Rows{{"Режим", "Градусы"}, {"Слабый", "150"}, {"Сильный", "250"}}));
    EXPECT_EQ(grid.widths(), (std::vector<int>{120, 80}));
    EXPECT_TRUE(fake.messages.empty());
}

TEST(ExtraTables, NoDataRowsShowOneEmptyRowAndAShortRowIsFilledWithEmptyCells) {
    AppFolderBuilder app;
    app.lines("db/empty.inf", {"1", "Один", "50"});
    // Four cells over three columns fill one row and start a second, whose last two cells must be
    // empty.
    app.lines("db/short.inf", {"3", "А", "Б", "В", "1", "2", "3", "а1", "б1", "в1", "а2"});
    FakePlatform fake;
    TextGrid grid;
    ASSERT_EQ(showTable(app.path(), entry("short.inf"), grid, fake.platform()), TableLoad::Shown);
    EXPECT_EQ(rows(grid), (Rows{{"А", "Б", "В"}, {"а1", "б1", "в1"}, {"а2", "", ""}}));
    // Loaded into the grid that still shows three columns and three rows, so this also proves that
    // a smaller table leaves no old cells behind.
    ASSERT_EQ(showTable(app.path(), entry("empty.inf"), grid, fake.platform()), TableLoad::Shown);
    EXPECT_EQ(rows(grid), (Rows{{"Один"}, {""}}));
}

TEST(ExtraTables, MissingOrEscapingFileKeepsTheGrid) {
    AppFolderBuilder app;
    app.lines("db/t.inf", {"1", "Один", "50", "x"});
    // A well-formed table outside db/. If "../secret.inf" were opened, the grid would show its
    // title and the check of the rows below would fail.
    app.lines("secret.inf", {"1", "Чужой", "50", "y"});
    FakePlatform fake;
    TextGrid grid;
    ASSERT_EQ(showTable(app.path(), entry("t.inf"), grid, fake.platform()), TableLoad::Shown);
    for (const char* name : {"нет.inf", "", "../secret.inf", ".."})
        EXPECT_EQ(showTable(app.path(), entry(name), grid, fake.platform()), TableLoad::NotOpened) << name;
    EXPECT_EQ(rows(grid), (Rows{{"Один"}, {"x"}}));
    EXPECT_TRUE(fake.messages.empty());
}

TEST(ExtraTables, WidthThatIsNoNumberIsReportedAndTheGridStaysAsFarAsFilled) {
    AppFolderBuilder app;
    app.lines("db/old.inf", {"2", "Было", "Стало", "10", "20", "с1", "с2"});
    app.lines("db/bad.inf", {"2", "Новый", "Второй", "60", "широко", "д1", "д2"});
    FakePlatform fake;
    TextGrid grid;
    ASSERT_EQ(showTable(app.path(), entry("old.inf"), grid, fake.platform()), TableLoad::Shown);
    ASSERT_EQ(showTable(app.path(), entry("bad.inf"), grid, fake.platform()), TableLoad::BadNumber);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messageTexts()[0], "'широко' не является целым числом (bad.inf, строка 5)");
    // Titles and the first width were taken before the failure; the rows below were not read.
    EXPECT_EQ(rows(grid), (Rows{{"Новый", "Второй"}, {"с1", "с2"}}));
    EXPECT_EQ(grid.widths(), (std::vector<int>{60, 20}));
}

TEST(ExtraTables, ColumnCountThatIsNoNumberOrBelowOneChangesNothing) {
    AppFolderBuilder app;
    app.lines("db/old.inf", {"1", "Было", "10", "с1"});
    app.lines("db/word.inf", {"два", "А"});
    app.lines("db/zero.inf", {"0"});
    FakePlatform fake;
    TextGrid grid;
    ASSERT_EQ(showTable(app.path(), entry("old.inf"), grid, fake.platform()), TableLoad::Shown);
    // The count is checked before the grid is touched, so unlike a bad width it leaves titles,
    // widths and rows as they were. Zero parses as a number but is refused in the same way, and
    // each of the two files adds one message.
    EXPECT_EQ(showTable(app.path(), entry("word.inf"), grid, fake.platform()), TableLoad::BadNumber);
    EXPECT_EQ(showTable(app.path(), entry("zero.inf"), grid, fake.platform()), TableLoad::BadNumber);
    EXPECT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(rows(grid), (Rows{{"Было"}, {"с1"}}));
}

} // namespace
