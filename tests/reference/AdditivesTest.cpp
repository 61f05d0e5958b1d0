#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "reference/Additives.h"

using namespace snedar;

namespace {

const std::vector<std::pair<std::string, std::string>> kPrinted = {
    {"Красители", ""},
    {"Е 100", "(куркумин — пищевой желтый краситель № 7)"},
    {"Е 101", "(рибофлавин — водорастворимый витамин В2)"},
    {"Е 140", "(хлорофилл — пищевой зеленый краситель № 1)"},
    {"Е 160", "а. Ь. с. D и (бетакаротин и каротиноид)."},
    {"Е 162", "(свекольный краситель)"},
    {"Консерванты", ""},
    {"Е 200", "(сорбиновые кислоты)"},
    {"Е 202", "(сорбиновые кислоты)"},
    {"Е 203", "(сорбиновые кислоты)"},
    {"Е 260", "(уксусные кислоты и их соли)"},
    {"E 601", "(уксусные кислоты и их соли)"},
    {"E 602", "(уксусные кислоты и их соли)"},
    {"Е 263", "(уксусные кислоты и их соли)"},
    {"Е 270", "(молочная кислота)."},
    {"Е 290", "(углекислота)"},
    {"Е 296", "(яблочная кислота)"},
    {"Подкислители", ""},
    {"Е 306", "(токоферол, витамин Е)"},
    {"Е 307", "(токоферол, витамин Е)"},
    {"Е 308", "(токоферол, витамин Е)"},
    {"Е 309", "(токоферол, витамин Е)"},
    {"Е 322", "(луцитин),"},
    {"Е 325", "(соли молочной кислоты)"},
    {"Е 326", "(соли молочной кислоты)"},
    {"Е 327", "(соли молочной кислоты)"},
    {"Е 331", "(соли лимонной и винной кислот)."},
    {"Е 332", "(соли лимонной и винной кислот)."},
    {"Е 333", "(соли лимонной и винной кислот)."},
    {"Е 334", "(соли лимонной и винной кислот)."},
    {"Е 335", "(соли лимонной и винной кислот)."},
    {"Е 336", "(соли лимонной и винной кислот)."},
    {"Е 337", "(соли лимонной и винной кислот)."},
    {"Эмульгаторы", ""},
    {"Е 440", "Пектин"},
    {"Желирующие вещества", ""},
    {"Е 422", "Глицерин"},
    {"Е 415", "Ксантин"},
    {"Подслащивающие вещ.", ""},
    {"Е 950", "Ацесульфат"},
    {"Е 959", "Глюкозоид апельсина"},
};

} // namespace

TEST(Additives, GridHoldsTheHeaderAndTheFortyOneRowsInOrder) {
    TextGrid grid;
    ECODEorganization(grid);
    ASSERT_EQ(grid.columnCount(), 2);
    ASSERT_EQ(grid.rowCount(), 42) << "one header row and 41 data rows, no empty row left at the end";
    EXPECT_EQ(toUtf8(grid.cell(0, 0)), "Номер");
    EXPECT_EQ(toUtf8(grid.cell(1, 0)), "Описание");
    for (int i = 0; i < 41; ++i) {
        SCOPED_TRACE(i + 1);
        const auto& [number, description] = kPrinted[i];
        const bool category = description.empty();
        EXPECT_EQ(toUtf8(grid.cell(0, i + 1)), category ? number : "    " + number);
        EXPECT_EQ(toUtf8(grid.cell(1, i + 1)), description);
        EXPECT_EQ(additiveTable()[i].isCategory(), category);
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
