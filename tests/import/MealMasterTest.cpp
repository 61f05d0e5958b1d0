/*
 * Feeds Meal-Master files, a plain text and unusable sources to the import readers and compares
 * what reaches a RecordingSink. One sample goes in as a file, as bytes in memory and as a
 * Windows-1251 file, and expectFile demands the same result each time. A record or source that
 * cannot be used has to end up as a skip with its reason, while the others are still read.
 */
#include <gtest/gtest.h>

#include "ImportTestSink.h"
#include "import/ImportSource.h"
#include "support/AppFolderBuilder.h"

using namespace snedar;
using snedar::test::RecordingSink;

namespace {

// Both framings, two ingredient columns, a section and a continuation line,
// a dash line with nothing after it, and in the middle a record that the
// next one cuts short.
const std::string kFile = "Some words before the first record\r\n"
                          "MMMMM----- Recipe via Meal-Master (tm) v8.02\r\n"
                          "\r\n"
                          "      Title: Chocolate Cake\r\n"
                          " Categories: Desserts, Cakes\r\n"
                          "      Yield: 8 servings\r\n"
                          "\r\n"
                          "      2 c  Flour                             1/2 ts Salt\r\n"
                          "  1 1/2 c  Sugar\r\n"
                          "           -finely ground\r\n"
                          "           -\r\n"
                          "MMMMM--------------------------FROSTING-------------------------\r\n"
                          "      2 tb Butter\r\n"
                          "\r\n"
                          "  Mix the dry things. Add\r\n"
                          "  the butter.\r\n"
                          "\r\n"
                          "  Bake at 350 F for 30 minutes.\r\n"
                          "\r\n"
                          "MMMMM\r\n"
                          "\r\n"
                          "---------- Recipe via Meal-Master (tm) v8.05\r\n"
                          "      Title: Cut Soup\r\n"
                          " Categories: Soups\r\n"
                          "      1    Onion\r\n"
                          "---------- Recipe via Meal-Master (tm) v8.05\r\n"
                          "\r\n"
                          "      Title: Борщ\r\n"
                          " Categories: Супы\r\n"
                          "   Servings: 6\r\n"
                          "\r\n"
                          "      2 md Свёкла\r\n"
                          "    300 g  Капуста\r\n"
                          "\r\n"
                          "  Сварить.\r\n"
                          "-----\r\n";

// Shows the conversions: unit codes are written out (c as cup, ts as tsp, tb as tbsp), and a line
// with two columns gives two ingredients, left one first, so Salt comes before Sugar. The
// continuation "-finely ground" joins the Sugar line, and the bare "-" adds nothing. The FROSTING
// divider becomes a heading with a colon, and the wrapped lines of a paragraph become one numbered
// step.
const std::string kCake =
    "Ингредиенты:\n2 cup Flour\n1/2 tsp Salt\n1 1/2 cup Sugar finely ground\nFROSTING:\n"
    "2 tbsp Butter\n\nПриготовление:\n1. Mix the dry things. Add the butter.\n"
    "2. Bake at 350 F for 30 minutes.\n\nКатегории: Desserts, Cakes\nВыход: 8 servings\n";
// "Servings:" is read in the same way as "Yield:", and both end up as «Выход».
const std::string kBorsch = "Ингредиенты:\n2 medium Свёкла\n300 g Капуста\n\nПриготовление:\n1. Сварить.\n\n"
                            "Категории: Супы\nВыход: 6\n";

void expectFile(const RecordingSink& sink) {
    EXPECT_EQ(sink.titles(), (std::vector<std::string>{"Chocolate Cake", "Борщ"}));
    // Stops here on a wrong count, because the text(i) calls below need both recipes.
    ASSERT_EQ(sink.recipes.size(), 2u);
    EXPECT_EQ(sink.text(0), kCake);
    EXPECT_EQ(sink.text(1), kBorsch);
    ASSERT_EQ(sink.skips.size(), 1u);
    EXPECT_NE(sink.skips[0].find(", строка 22 «Cut Soup»: запись оборвана"), std::string::npos)
        << sink.skips[0];
    // A broken record does not make the whole source a bad one.
    EXPECT_EQ(sink.badSources, 0);
}

// The file goes through readSource, while the next test passes the same content to readBytes.
TEST(MealMaster, BothFramingsAndACutRecordFromAStreamedFile) {
    test::AppFolderBuilder dir;
    dir.bytes("recipes.mmf", kFile);
    RecordingSink sink;
    import::readSource(dir.file("recipes.mmf"), sink, {});
    expectFile(sink);
}

TEST(MealMaster, TheSameFromBytesAndInWindows1251) {
    RecordingSink fromBytes;
    import::readBytes("recipes.mmf", kFile, {}, fromBytes);
    expectFile(fromBytes);

    test::AppFolderBuilder dir;
    // Neither the file nor the call names a charset, so the reader has to tell Windows-1251 from
    // UTF-8 by the bytes.
    dir.bytes("cp.mmf", cp1251(kFile));
    RecordingSink fromCp;
    import::readSource(dir.file("cp.mmf"), fromCp, {});
    expectFile(fromCp);
}

// «Whole» has its closing MMMMM line, and «Half» runs into the end of the input without one. The
// reason given differs from that for a record cut short by the next header.
TEST(MealMaster, ARecordTheFileCutsShortIsSkipped) {
    RecordingSink sink;
    import::readBytes(
        "end.mmf",
        "MMMMM----- Recipe via Meal-Master (tm) v8.02\n      Title: Whole\n      1    Egg\nMMMMM\n"
        "MMMMM----- Recipe via Meal-Master (tm) v8.02\n      Title: Half\n      1    Egg\n",
        {}, sink);
    EXPECT_EQ(sink.titles(), std::vector<std::string>{"Whole"});
    ASSERT_EQ(sink.skips.size(), 1u);
    EXPECT_NE(sink.skips[0].find("файл кончается"), std::string::npos);
}

// Empty lines before the title are passed over and the title is trimmed. In the text, runs of
// spaces shrink to one, three empty lines in a row to a single one, and those at the end are
// dropped.
TEST(PlainText, FirstLineIsTheTitle) {
    RecordingSink sink;
    import::readBytes("note.txt", "\n  Компот  \nВзять   яблоки.\n\n\n\nВарить 10 минут.\n\n", {}, sink);
    EXPECT_EQ(sink.titles(), std::vector<std::string>{"Компот"});
    EXPECT_EQ(sink.text(0), "Взять яблоки.\n\nВарить 10 минут.\n");
}

// Each source fails in its own way, and missing.json is deliberately not created. The checks below
// go by index, so they follow the order of the names in the loop.
TEST(BadSources, AreNamedAndSkipped) {
    test::AppFolderBuilder dir;
    dir.bytes("broken.json", "{\"@type\": \"Recipe\", \"name\": ");
    dir.bytes("empty.txt", "\n\n");
    std::string big = "<html><body>";
    // Padding with spaces takes the page 10 bytes over the limit, so its size is the reason for
    // the skip.
    big.resize(import::kMaxSourceBytes + 10, ' ');
    dir.bytes("big.html", big);
    RecordingSink sink;
    for (const char* f : {"broken.json", "empty.txt", "big.html", "missing.json"})
        import::readSource(dir.file(f), sink, {});
    ASSERT_EQ(sink.skips.size(), 4u);
    EXPECT_NE(sink.skips[0].find("broken.json: JSON не читается"), std::string::npos);
    EXPECT_NE(sink.skips[1].find("empty.txt: файл пуст"), std::string::npos);
    EXPECT_NE(sink.skips[2].find("big.html: файл больше 20 МБ"), std::string::npos);
    EXPECT_NE(sink.skips[3].find("missing.json: файл не открывается"), std::string::npos);
    // Unlike a cut record, each of these loses the whole source and is counted as such.
    EXPECT_EQ(sink.badSources, 4);
}

} // namespace
