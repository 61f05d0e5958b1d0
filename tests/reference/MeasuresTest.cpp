#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "reference/Measures.h"

using namespace snedar;

namespace {

struct Line {
    std::size_t index;
    int blanks;
    std::string text;
};

struct WeightRow {
    int row;
    std::vector<std::string> cells;
};

} // namespace

TEST(Measures, HeadingPutsFiftySevenBlanksBetweenItsTwoWords) {
    EXPECT_EQ(toUtf8(oldMeasuresHeading()), "Меры и веса" + std::string(57, ' ') + "Сравнительная");
}

TEST(Measures, OldListsHoldTheirLinesWithTheirBlanks) {
    const auto& left = oldMeasuresLeft();
    ASSERT_EQ(left.size(), 27u);
    for (const auto& line : left)
        EXPECT_EQ(line.substr(0, 5), "     ") << "every left line starts with five blanks";
    // The first and last lines, and one with the blank after its decimal comma.
    for (const Line& l : std::vector<Line>{{0, 5, "1 фунт - 400 г"},
                                           {4, 5, "1 золотник - 4, 2 г"},
                                           {26, 5, "1 фунт мелкого сахара = 2 стаканам"}})
        EXPECT_EQ(toUtf8(left[l.index]), std::string(l.blanks, ' ') + l.text) << "left line " << l.index + 1;

    const auto& right = oldMeasuresRight();
    ASSERT_EQ(right.size(), 18u);
    // The heading without blanks, a line of one blank, an empty line, the
    // deeper-set notes at the end.
    for (const Line& l : std::vector<Line>{{0, 0, "На сухие продукты"},
                                           {1, 1, ""},
                                           {2, 1, "8 фунтов = 16 стаканов = 4 кварты = 1 гарнец"},
                                           {11, 0, ""},
                                           {16, 8, "1 гарнец - 4 литра (кг),"},
                                           {17, 8, "1 кварта - 1 литр."}})
        EXPECT_EQ(toUtf8(right[l.index]), std::string(l.blanks, ' ') + l.text)
            << "right line " << l.index + 1;
}

TEST(Measures, ModernWeightsGridHasItsHeaderWidthsAndThirtyThreeRows) {
    TextGrid grid;
    NewTabOrd(grid);
    ASSERT_EQ(grid.columnCount(), 4);
    ASSERT_EQ(grid.rowCount(), 34);
    const std::vector<std::string> header = {"Название", "Стакан", "Ст.ложка", "Ч.ложка"};
    const std::vector<int> widths = {177, 66, 81, 64};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(toUtf8(grid.cell(c, 0)), header[c]);
        EXPECT_EQ(grid.width(c), widths[c]);
    }
    // The first row, the one with quotes in its name, the two gelatin rows
    // with an empty cell each, the last row.
    const std::vector<WeightRow> spots = {
        {1, {"Мука пшеничная", "160", "25", "10"}},
        {5, {"Крупа \"Геркулес\"", "90", "12", "-"}},
        {32, {"Желатин (листик)", "2,5", "", "-"}},
        {33, {"Желатин (в порошке)", "", "15", "5"}},
    };
    for (const WeightRow& w : spots)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(toUtf8(grid.cell(c, w.row)), w.cells[c]) << "row " << w.row << " column " << c;
}
