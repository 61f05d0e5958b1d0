/*
 * Checks the calorie tables: a text file read in groups of seven lines becomes a grid of six
 * columns, with the first group as its header. OutCalory loads one numbered section into a grid
 * the caller keeps, so the tests reuse a grid to see what a second load replaces or leaves.
 * InitialCalory first reads the section names from kalory/index.lst and then shows section 1,
 * reporting a missing list through the platform.
 */
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "reference/Calories.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

// Copies the grid row by row as UTF-8, so that a whole table can be compared at once, its number
// of columns included.
std::vector<std::vector<std::string>> rows(const TextGrid& g) {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < g.rowCount(); ++r) {
        out.emplace_back();
        for (const auto& c : g.row(r))
            out.back().push_back(toUtf8(c));
    }
    return out;
}

// The seventh entry fills out the group in the file and must not appear in the grid.
const std::vector<std::string> kHeader = {"Продукт", "Белки",         "Жиры",  "Углев.",
                                          "Вода",    "Ккал на 100 г", "скрыто"};

TEST(Calories, GroupsOfSevenLinesBecomeRowsWithoutTheSeventh) {
    AppFolderBuilder app;
    std::vector<std::string> lines = kHeader;
    // Two more groups of seven: with the header, 21 lines give three rows, and each "-" falls in
    // the dropped seventh place.
    for (auto l : {"Хлеб", "8", "1", "49", "39", "242", "-", "Сыр", "23", "29", "0", "40", "360", "-"})
        lines.push_back(l);
    app.lines("kalory/2.db", lines);
    TextGrid grid;
    ASSERT_TRUE(OutCalory(app.path(), 2, grid));
    EXPECT_EQ(rows(grid), (std::vector<std::vector<std::string>>{
                              {"Продукт", "Белки", "Жиры", "Углев.", "Вода", "Ккал на 100 г"},
                              {"Хлеб", "8", "1", "49", "39", "242"},
                              {"Сыр", "23", "29", "0", "40", "360"}}));
}

TEST(Calories, SevenLinesShowOnlyTheHeaderAndAShortLastGroupStillShows) {
    AppFolderBuilder app;
    app.lines("kalory/1.db", kHeader);
    std::vector<std::string> shortTail = kHeader;
    // Nine lines make one full group and a rest of two; the rest still becomes a row, with its
    // four other cells empty.
    shortTail.insert(shortTail.end(), {"Мёд", "1"});
    app.lines("kalory/3.db", shortTail);

    TextGrid grid;
    ASSERT_TRUE(OutCalory(app.path(), 3, grid));
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(rows(grid)[1], (std::vector<std::string>{"Мёд", "1", "", "", "", ""}));
    // A larger table before must not leave its cells behind.
    ASSERT_TRUE(OutCalory(app.path(), 1, grid));
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(toUtf8(grid.cell(5, 0)), "Ккал на 100 г");
}

TEST(Calories, MissingTableKeepsTheGrid) {
    AppFolderBuilder app;
    app.lines("kalory/1.db", kHeader);
    TextGrid grid;
    ASSERT_TRUE(OutCalory(app.path(), 1, grid));
    // There is no kalory/4.db; the failed load must leave the rows of section 1 as they were.
    EXPECT_FALSE(OutCalory(app.path(), 4, grid));
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(toUtf8(grid.cell(0, 0)), "Продукт");
}

TEST(Calories, InitialCaloryReloadsTheSectionsAndShowsSectionOne) {
    AppFolderBuilder app;
    app.lines("kalory/index.lst", {"Хлеб и мука", "Молочные", "Овощи"});
    app.lines("kalory/1.db", kHeader);
    // Its first cell differs from the one in section 1, so cell (0, 0) tells which section the
    // grid shows.
    app.lines("kalory/3.db", {"Овощ", "", "", "", "", "", ""});
    FakePlatform fake;
    std::vector<std::string> sections;
    TextGrid grid;
    // Showing section 3 first makes the return to section 1 visible.
    ASSERT_TRUE(OutCalory(app.path(), 3, grid));
    EXPECT_TRUE(InitialCalory(app.path(), sections, grid, fake.platform()));
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(toUtf8(sections[2]), "Овощи");
    EXPECT_EQ(toUtf8(grid.cell(0, 0)), "Продукт") << "section 1 is shown again";
    EXPECT_TRUE(fake.messages.empty());
}

TEST(Calories, MissingSectionListIsReportedAndTheListKept) {
    AppFolderBuilder app;
    // Section 1 is readable here, so the empty grid at the end shows that a missing list stops the
    // work before any section is loaded.
    app.lines("kalory/1.db", kHeader);
    FakePlatform fake;
    // An old entry is put in first, because an empty list could not show whether the failure
    // cleared it.
    std::vector<std::string> sections = {cp1251("Прежний")};
    TextGrid grid;
    EXPECT_FALSE(InitialCalory(app.path(), sections, grid, fake.platform()));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messageTexts()[0].find("index.lst"), std::string::npos) << fake.messageTexts()[0];
    EXPECT_EQ(sections, std::vector<std::string>{cp1251("Прежний")});
    EXPECT_EQ(grid.rowCount(), 0) << "no section is shown after the failure";
}

TEST(Calories, FolderAndFilesCopiedFromWindowsInCapitalsAreFound) {
    AppFolderBuilder app;
    // The code asks for these names in small letters elsewhere, so on a file system that respects
    // case they are found only by a search that ignores it.
    app.lines("KALORY/INDEX.LST", {"Раздел"});
    app.lines("KALORY/1.DB", kHeader);
    FakePlatform fake;
    std::vector<std::string> sections;
    TextGrid grid;
    EXPECT_TRUE(InitialCalory(app.path(), sections, grid, fake.platform()));
    EXPECT_EQ(sections.size(), 1u);
    EXPECT_EQ(grid.rowCount(), 1);
}

} // namespace
