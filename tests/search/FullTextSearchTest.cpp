/*
 * Checks the three searches that report titles through a sink: full text over the volumes,
 * pictures over the volumes, and headings in the catalog. The fixture writes two small volumes,
 * reads the volume list into a table and runs each search through one collector, which keeps the
 * titles and the last result. Tests about damaged records or odd line ends overwrite v1.txt
 * afterwards; the files are read when a search runs, so the table needs no reload. Two larger
 * tests work on their own folders: one compares a volume of several megabytes with a plain reading
 * of the same rules, the other puts an oversized record between two ordinary ones.
 */
#include <gtest/gtest.h>

#include <random>

#include "common/Cp1251.h"
#include "common/UpperCase.h"
#include "recipes/RecordMarkers.h"
#include "recipes/VolumeScan.h"
#include "search/FullTextSearch.h"
#include "search/IngredientSearch.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

class FullText : public ::testing::Test {
protected:
    void SetUp() override {
        // A record here is title, body lines, first picture, second picture, header lines. The
        // data mixes a GIF in either picture line, a JPG, a header-only word and a word repeated
        // within one record.
        app.volume("v1.txt",
                   {{"БОРЩ УКРАИНСКИЙ", {"Свёкла 300 г", "", "Борщ подают горячим"}, "", "borsch.gif"},
                    {"Щи", {"Капуста", "капуста квашеная", "КАПУСТА"}},
                    {"Винегрет", {"Свекла"}, "vinegret.JPG", "", {"тайный заголовок"}},
                    {"Ёжики мясные", {"фарш"}}})
            .volume("v2.txt", {{"Борщ", {"просто"}, "b.Gif", ""}, {"Уха", {"рыба", "щука"}}})
            .volumeList({"v1.txt", "missing.txt", "", "v2.txt"});
        // The list file has to be written first, because the table is filled from it here.
        readVolumeList(app.path(), table);
    }
    std::vector<std::string> full(const std::string& q) {
        return collect(
            [&](const TitleSink& s) { return FullFind(app.path(), table, cp1251(q), fake.platform(), s); });
    }
    std::vector<std::string> pictures(const std::string& q) {
        return collect(
            [&](const TitleSink& s) { return ImageFind(app.path(), table, cp1251(q), fake.platform(), s); });
    }
    std::vector<std::string> catalog(const std::string& q) {
        return collect(
            [&](const TitleSink& s) { return CatalogFind(app.path(), cp1251(q), fake.platform(), s); });
    }
    // Runs a search with a sink that gathers its titles as UTF-8. The result stays in `last` only
    // until the next search, so a test must look at it before searching again.
    template <typename Run> std::vector<std::string> collect(Run run) {
        std::vector<std::string> out;
        last = run([&](const std::string& t) { out.push_back(toUtf8(t)); });
        return out;
    }

    AppFolderBuilder app;
    FakePlatform fake;
    VolumeTable table;
    SearchResult last;
};

using Titles = std::vector<std::string>;

// One record with an empty picture pair, as the volumes hold it.
std::string crlfRecord(const std::string& utf8Title, const std::vector<std::string>& cpBody) {
    // The title is converted here, while the body lines must already be cp1251. The two blank
    // lines after the title are the picture pair, and there are no header lines before the list
    // marker.
    std::string r = std::string(kStartMarker) + "\r\n" + cp1251(utf8Title) + "\r\n\r\n\r\n" +
                    std::string(kListMarker) + "\r\n";
    for (const auto& l : cpBody)
        r += l + "\r\n";
    return r + std::string(kStopMarker) + "\r\n";
}

} // namespace

TEST_F(FullText, IgnoresCaseNeedsNoWordBoundaryAndListsARecordOnce) {
    // The first record has the word in its title and in its body and is still listed once; v1.txt
    // comes before v2.txt.
    EXPECT_EQ(full("борщ"), (Titles{"БОРЩ УКРАИНСКИЙ", "Борщ"}));
    EXPECT_EQ(full("капус"), (Titles{"Щи"}));
    EXPECT_EQ(full("ёжик"), (Titles{"Ёжики мясные"}));
    // Ё and Е are different letters to the search, so this does not find Ёжики.
    EXPECT_EQ(full("ЕЖИК"), Titles{});
    EXPECT_EQ(full("ЩУК"), (Titles{"Уха"}));
    // Refers to the ЩУК search just above, which hits Уха through "щука" in its body.
    EXPECT_EQ(last.found, 1);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_GT(fake.pumped, 0);
}

TEST_F(FullText, PictureAndHeaderLinesAndMarkersAreNeverSearched) {
    // Both "borsch.gif" and "b.Gif" are picture lines, so neither record may turn up.
    EXPECT_EQ(full("gif"), Titles{});
    EXPECT_EQ(full("тайный"), Titles{});
    EXPECT_EQ(full("LIST"), Titles{});
    EXPECT_EQ(full("STOP"), Titles{});
}

TEST_F(FullText, EmptyQueryListsNothing) {
    EXPECT_EQ(full(""), Titles{});
    EXPECT_EQ(catalog(""), Titles{});
}

TEST_F(FullText, AVolumeListedTwiceIsSearchedOnce) {
    // The list file gave at most four names, so slots 5 and 6 are unused and the repeats come
    // after the originals.
    table.entries[5] = "v2.txt"; // the same volume again: searched once
    table.entries[6] = "v1.txt";
    EXPECT_EQ(full("Борщ"), (Titles{"БОРЩ УКРАИНСКИЙ", "Борщ"}));
}

TEST_F(FullText, LineEndsOtherThanCrLf) {
    // Written as raw bytes so that the line ends survive. The third record also lacks both a stop
    // marker and a final line end, and its body must still be searched to the last byte.
    app.bytes("db/v1.txt", "@@@@@-START-@@@@@\nLF title\n\n\n#####-LIST-######\nneedle\n@@@@@-STOP-@@@@@@\n"
                           "@@@@@-START-@@@@@\rCR title\r\r\r#####-LIST-######\rneedle\r@@@@@-STOP-@@@@@@\r"
                           "@@@@@-START-@@@@@\r\nlast\r\n\r\n\r\n#####-LIST-######\r\nneedle");
    EXPECT_EQ(full("NEEDLE"), (Titles{"LF title", "CR title", "last"}));
}

TEST_F(FullText, WhatRecordsWithoutMarkersDo) {
    // Without a stop line the body runs to the end of the volume, the next record's lines included.
    app.lines("db/v1.txt",
              {"outside needle", "@@@@@-START-@@@@@", "first", "", "", "#####-LIST-######", "text",
               "@@@@@-START-@@@@@", "second", "", "", "#####-LIST-######", "needle", "@@@@@-STOP-@@@@@@"});
    // The needle in front of the first start marker belongs to no record. The one under "second"
    // counts for "first", whose body has swallowed the second record, and "second" is not listed
    // itself.
    EXPECT_EQ(full("needle"), (Titles{"first"}));
    // Without a list line before its stop line a record has no body to search.
    app.lines("db/v1.txt",
              {"@@@@@-START-@@@@@", "first", "", "", "needle", "@@@@@-STOP-@@@@@@", "@@@@@-START-@@@@@",
               "second", "", "", "#####-LIST-######", "needle", "@@@@@-STOP-@@@@@@"});
    // In "first" the needle stands before any list marker, where a header line would be, so only
    // "second" is listed.
    EXPECT_EQ(full("needle"), (Titles{"second"}));
    // A stop line one "@" short is body text.
    app.lines("db/v1.txt", {"@@@@@-START-@@@@@", "first", "", "", "#####-LIST-######", "@@@@@-STOP-@@@@@",
                            "needle", "@@@@@-STOP-@@@@@@"});
    // The real stop marker ends in six "@". If the shorter line closed the record, the needle
    // behind it would be lost.
    EXPECT_EQ(full("needle"), (Titles{"first"}));
}

TEST_F(FullText, CatalogSearchListsHeadingsWithoutAnyTabs) {
    app.lines("db/base.lst", {"Супы", "\tБорщи", "\t\tБорщ\tукраинский", "  Борщ с пробелами", "Десерты"});
    // Tabs are removed inside a heading as well as in front of it, which joins "Борщ\tукраинский"
    // into one word; leading blanks are kept.
    EXPECT_EQ(catalog("БОРЩ"), (Titles{"Борщи", "Борщукраинский", "  Борщ с пробелами"}));
    EXPECT_EQ(catalog("супы"), (Titles{"Супы"}));
}

TEST_F(FullText, MissingCatalogListsNothingSilently) {
    // The fixture writes no db/base.lst, so this search meets a missing file.
    EXPECT_EQ(catalog("Борщ"), Titles{});
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(FullText, PictureSearchTakesGifInEitherLineAndBodiesOfRecordsWithoutPictures) {
    // The first record has its GIF in the second picture line and Борщ in the first. Винегрет has
    // only a JPG and is not listed, and an empty query adds no record without pictures.
    EXPECT_EQ(pictures(""), (Titles{"БОРЩ УКРАИНСКИЙ", "Борщ"}));
    // Records with pictures are not searched for the query; those without are, by body only.
    EXPECT_EQ(pictures("капуста"), (Titles{"БОРЩ УКРАИНСКИЙ", "Щи", "Борщ"}));
    // Уха has no picture and carries the word only in its title, which this search does not look
    // at.
    EXPECT_EQ(pictures("Уха"), (Titles{"БОРЩ УКРАИНСКИЙ", "Борщ"}));
}

// A volume of a few megabytes, read through several blocks, against a line by
// line reading of the same rules.
TEST(FullTextLarge, SameTitlesAsALineByLineReading) {
    AppFolderBuilder app;
    // The fixed seed keeps a failure repeatable.
    std::mt19937 gen(3);
    const std::vector<std::string> words = {"соль", "сахар", "Мука", "ЯЙЦА", "вода", "перец", "тмин", "ёлка"};
    std::vector<AppFolderBuilder::Record> records;
    // A body line takes about 46 bytes in cp1251, so 20 lines in each of 6000 records make roughly
    // 5.6 MB.
    for (int i = 0; i < 6000; ++i) {
        AppFolderBuilder::Record r;
        r.title = "Рецепт " + std::to_string(i) + " " + words[gen() % words.size()];
        // Header words are left out of the expected hits below, so a search that read headers
        // could list records that are not wanted.
        r.header = {"h " + words[gen() % words.size()]};
        for (int k = 0; k < 20; ++k)
            r.body.push_back(words[gen() % words.size()] + " и ещё немного слов для длины строки " +
                             std::to_string(gen() % 1000));
        records.push_back(r);
    }
    app.volume("big.txt", records).volumeList({"big.txt"});
    VolumeTable table;
    readVolumeList(app.path(), table);
    FakePlatform fake;
    // The queries cover a frequent word, text found only in titles, a phrase, and a long phrase
    // ending in digits. "рецепт 59" hits the numbers 59, 590 to 599 and 5900 to 5999, which is 111
    // titles.
    for (const char* q : {"ТМИН", "рецепт 59", "ЁЛКА И ЕЩЁ", "соль и ещё немного слов для длины строки 99"}) {
        const std::string query = cp1251(q);
        std::vector<std::string> got;
        FullFind(app.path(), table, query, fake.platform(), [&](const std::string& t) { got.push_back(t); });
        std::vector<std::string> want;
        // Query and text go through the same cp1251 upper-casing, so the comparison ignores case
        // just as the search does.
        const std::string u = ansiUpper(query);
        // The expected titles are gathered in record order, so the comparison also catches hits
        // delivered out of order.
        for (const auto& r : records) {
            bool hit = ansiUpper(cp1251(r.title)).find(u) != std::string::npos;
            for (const auto& b : r.body)
                hit = hit || ansiUpper(cp1251(b)).find(u) != std::string::npos;
            if (hit)
                want.push_back(cp1251(r.title));
        }
        EXPECT_EQ(got, want) << q;
        // Without this, a query that hit nothing on both sides would pass and prove nothing.
        EXPECT_FALSE(want.empty());
    }
}

// A record longer than the scan keeps (a volume without stop markers, or one
// line of many megabytes) is passed over with a message naming the volume; the
// records around it are searched as ever, by the full-text and the ingredient
// search alike.
struct LongRecordCase {
    const char* name;
    // Chooses what separates the repeated filler: a blank makes one huge line, a line end makes
    // many short ones.
    bool oneLine;
};
class LongRecord : public ::testing::TestWithParam<LongRecordCase> {};

TEST_P(LongRecord, IsPassedOverWithAMessage) {
    AppFolderBuilder app;
    FakePlatform fake;
    VolumeTable table;
    // One MiB over the limit, taken from the scan's own constant, so the record stays too long if
    // that limit changes.
    const std::size_t size = VolumeScan::kMaxKept + (std::size_t{1} << 20);
    std::string body;
    // The last filler can overshoot `size` by at most 35 bytes, so the extra 64 avoid a
    // reallocation.
    body.reserve(size + 64);
    const std::string filler = cp1251("вода вода вода вода вода вода вода");
    while (body.size() < size) {
        body += filler;
        body += GetParam().oneLine ? " " : "\r\n";
    }
    const std::string rec = crlfRecord("Суп", {cp1251("соль по вкусу")});
    std::string bytes = rec;
    // The long record has "соль" just before its stop marker. Its title missing from the results
    // therefore shows that it was passed over, not that it had no match.
    bytes += std::string(kStartMarker) + "\r\n" + cp1251("Огромный") + "\r\n\r\n\r\n" +
             std::string(kListMarker) + "\r\n" + body + cp1251(" соль") + "\r\n" + std::string(kStopMarker) +
             "\r\n";
    bytes += crlfRecord("Каша", {cp1251("соль, крупа")});
    app.bytes("db/v.txt", bytes).volumeList({"v.txt"});
    readVolumeList(app.path(), table);
    const std::string message =
        "Запись или строка длиннее 8 МБ пропущена при поиске в файле " + app.file("db/v.txt");

    std::vector<std::string> got;
    FullFind(app.path(), table, cp1251("соль"), fake.platform(),
             [&](const std::string& t) { got.push_back(toUtf8(t)); });
    EXPECT_EQ(got, (std::vector<std::string>{"Суп", "Каша"}));
    // Exactly one message is expected per search, however many blocks the long record spans.
    EXPECT_EQ(fake.messageTexts(), std::vector<std::string>{message});

    got.clear();
    // Messages add up in the fake platform; without clearing them the second comparison would see
    // two.
    fake.messages.clear();
    app.lines("db/ingr.lst", {"Соль"});
    findIng(app.path(), table, {cp1251("Соль")}, fake.platform(),
            [&](const std::string& t) { got.push_back(toUtf8(t)); });
    EXPECT_EQ(got, (std::vector<std::string>{"Суп", "Каша"}));
    EXPECT_EQ(fake.messageTexts(), std::vector<std::string>{message});
}

INSTANTIATE_TEST_SUITE_P(FullText, LongRecord,
                         ::testing::Values(LongRecordCase{"ManyLines", false},
                                           LongRecordCase{"OneLine", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
