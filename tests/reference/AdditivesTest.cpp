#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "reference/Additives.h"

using namespace snedar;

namespace {

struct Row {
    int index; // 0-based, without the header
    std::string number;
    std::string description; // empty for a category heading
};

} // namespace

TEST(Additives, GridHoldsTheHeaderAndTheFortyOneRowsInOrder) {
    TextGrid grid;
    ECODEorganization(grid);
    ASSERT_EQ(grid.columnCount(), 2);
    ASSERT_EQ(grid.rowCount(), 42) << "one header row and 41 data rows, no empty row left at the end";
    EXPECT_EQ(toUtf8(grid.cell(0, 0)), "Номер");
    EXPECT_EQ(toUtf8(grid.cell(1, 0)), "Описание");
    // Headings stand at the left edge with no description; codes are set in by four blanks.
    int categories = 0;
    for (int i = 0; i < 41; ++i) {
        SCOPED_TRACE(i + 1);
        const bool category = additiveTable()[i].isCategory();
        categories += category;
        EXPECT_EQ(grid.cell(1, i + 1).empty(), category);
        EXPECT_EQ(grid.cell(0, i + 1).rfind("    ", 0) == 0, !category);
    }
    EXPECT_EQ(categories, 6);
    // The first heading and code, the odd description of Е 160, the two codes
    // with a Latin E, a description ending in a comma, the last heading, the last row.
    const std::vector<Row> spots = {
        {0, "Красители", ""},
        {1, "Е 100", "(куркумин — пищевой желтый краситель № 7)"},
        {4, "Е 160", "а. Ь. с. D и (бетакаротин и каротиноид)."},
        {11, "E 601", "(уксусные кислоты и их соли)"},
        {12, "E 602", "(уксусные кислоты и их соли)"},
        {22, "Е 322", "(луцитин),"},
        {38, "Подслащивающие вещ.", ""},
        {40, "Е 959", "Глюкозоид апельсина"},
    };
    for (const Row& r : spots) {
        SCOPED_TRACE(r.index + 1);
        EXPECT_EQ(toUtf8(grid.cell(0, r.index + 1)), r.description.empty() ? r.number : "    " + r.number);
        EXPECT_EQ(toUtf8(grid.cell(1, r.index + 1)), r.description);
    }
    EXPECT_EQ(grid.width(0), 137);
    EXPECT_EQ(grid.width(1), 355);
}

TEST(Additives, OnlyRowsTwelveAndThirteenCarryALatinE) {
    const auto& rows = additiveTable();
    ASSERT_EQ(rows.size(), 41u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].isCategory())
            continue;
        SCOPED_TRACE(i + 1);
        const unsigned char first = rows[i].number[0];
        EXPECT_EQ(first, (i == 11 || i == 12) ? 'E' : 0xC5)
            << "Latin E is 0x45, Cyrillic Е is 0xC5 in Windows-1251";
    }
}
