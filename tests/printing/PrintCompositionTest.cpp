/*
 * Checks the printing code from recipe titles to pages and exported files. The Composition tests
 * build a small application folder, read its volume list into a table and pass both through
 * PrintSources to composePrint, comparing the lines it returns. The later tests need no recipes:
 * they cover the rules of the print list, how splitPages cuts a count of lines into pages, and
 * where exportComposed writes its text and what it reports on failure. Recipe text goes in as
 * CP1251 through cp or cp1251 and is compared as UTF-8 or as file bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "common/Cp1251.h"
#include "printing/PageSplit.h"
#include "printing/PrintComposer.h"
#include "printing/PrintExport.h"
#include "printing/PrintList.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/TextConversions.h"

using namespace snedar;
using namespace snedar::test;

namespace {

using Lines = std::vector<std::string>;

// One run of composePrint over the folder that SetUp builds; comments adds files to it before
// composing. GoogleTest needs each name to be unique within the suite and free of spaces and
// punctuation, since it becomes part of the test's name.
struct CompositionCase {
    const char* name;
    Lines titles;                                        // UTF-8
    std::vector<std::pair<std::string, Lines>> comments; // file name, lines
    Lines expected;
};

// Shared by the TEST_P cases and by TEST_F tests below. The latter have no parameter, so SetUp
// must not call GetParam.
class Composition : public ::testing::TestWithParam<CompositionCase> {
protected:
    void SetUp() override {
        // The records are chosen for their edge cases: the text of "Борщ" repeats its title
        // between two other lines, "Пусто" has no text in the volume but has some in userbase.db,
        // and "Мой пирог" is found in userbase.db alone.
        app.volume("v1.txt", {{"Борщ", {"свёкла", "Борщ", "варить"}}, {"Уха", {"рыба"}}, {"Пусто", {}}})
            .volumeList({"v1.txt"})
            .lines("userbase.db", {"####", "Мой пирог", "тесто", "Мой пирог", "####", "Пусто", "из записей"});
        std::filesystem::create_directories(app.file("comment"));
        // This must come after the volume list is written. A fatal failure here makes GoogleTest
        // skip the test body, so no test composes from a half-read table.
        ASSERT_TRUE(readVolumeList(app.path(), table));
    }
    AppFolderBuilder app;
    VolumeTable table;
};

TEST_P(Composition, ComposesAsPrinted) {
    const auto& c = GetParam();
    for (const auto& [name, lines] : c.comments)
        app.lines("comment/" + name, lines);
    // The callback has to run once for each title asked for, including one that is found nowhere,
    // as in UnknownTitle.
    int fetched = 0;
    PrintSources sources{app.path(), &table, false, [&](const ComposedRecipe&) { ++fetched; }};
    EXPECT_EQ(utf8(composePrint(cp(c.titles), sources)), c.expected);
    EXPECT_EQ(fetched, static_cast<int>(c.titles.size()));
}

// A recipe gives its title, its text indented by two spaces, a blank line, the comment if there is
// one, and a closing blank line. Text and comment lines equal to the title are dropped, and the
// comparison is exact: in the comment "Уха", "  Уха" the first goes, while the second stays and is
// printed with four spaces. For the title "Уха  " the comment file is found under "Уха", yet the
// line dropped from it is "Уха  ", blanks included.
INSTANTIATE_TEST_SUITE_P(
    Cases, Composition,
    ::testing::Values(
        CompositionCase{"OneRecipeNoComment", {"Уха"}, {}, {"Уха", "  рыба", "", ""}},
        CompositionCase{"TextRepeatingItsTitle", {"Борщ"}, {}, {"Борщ", "  свёкла", "  варить", "", ""}},
        CompositionCase{"CommentHoldingTheTitle",
                        {"Уха"},
                        {{"Уха", {"вкусно", "Уха", "  Уха"}}},
                        {"Уха", "  рыба", "", "Комментарий:", "  вкусно", "    Уха", ""}},
        CompositionCase{
            "EmptyCommentFile", {"Уха"}, {{"Уха", {}}}, {"Уха", "  рыба", "", "Комментарий:", ""}},
        CompositionCase{"UnknownTitle", {"Нет такого"}, {}, {"Нет такого", "", ""}},
        CompositionCase{"PersonalRecipe", {"Мой пирог"}, {}, {"Мой пирог", "  тесто", "", ""}},
        CompositionCase{
            "EmptyVolumeTextFallsBackToPersonal", {"Пусто"}, {}, {"Пусто", "  из записей", "", ""}},
        CompositionCase{
            "TrailingBlanksFindTheCommentOfTheTrimmedTitle",
            {"Уха  ", "Борщ"},
            {{"Уха", {"Уха  ", "сам"}}},
            {"Уха  ", "  рыба", "", "Комментарий:", "  сам", "", "Борщ", "  свёкла", "  варить", "", ""}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Composition, NoReadableVolumeLeavesNothingOfTheRecipeBefore) {
    PrintSources sources{app.path(), &table, false, {}};
    // SetUp has already read the table, so the volume disappears after the list naming it was
    // loaded. "Уха" must then give its title and two blank lines, with no text carried over from
    // elsewhere.
    std::filesystem::remove(app.file("db/v1.txt"));
    // Uha was fetched into the buffer a moment ago in the original flow; here
    // no volume opens, so only the personal recipes can speak.
    EXPECT_EQ(utf8(composePrint(cp({"Уха", "Мой пирог"}), sources)),
              (Lines{"Уха", "", "", "Мой пирог", "  тесто", "", ""}));
}

TEST_F(Composition, InsertedSecretsFollowTheSetting) {
    // The key is in capitals while the title asked for is "Уха", so this record is found only if
    // case is ignored.
    app.lines("db/svas.db", {"####", "УХА", "секрет"});
    PrintSources sources{app.path(), &table, true, {}};
    // The secrets join the recipe's text: an empty line and the heading come first, and all of
    // them get the same two-space indent, which is why the empty line prints as two spaces.
    EXPECT_EQ(utf8(composePrint(cp({"Уха"}), sources)),
              (Lines{"Уха", "  рыба", "  ", "  Несколько секретов:", "  секрет", "", ""}));
    // The same sources object is used again, so the setting has to be read on each call and not
    // remembered from the first.
    sources.insertSecrets = false;
    EXPECT_EQ(utf8(composePrint(cp({"Уха"}), sources)), (Lines{"Уха", "  рыба", "", ""}));
}

// The list reads db/svas.db once; what it inserts is what showing the recipe inserts.
TEST_F(Composition, SecretsReadOnceInsertAsShowingARecipeDoes) {
    // Awkward records on purpose: text before the first separator, an empty key, a record with
    // nothing in it, a key without text, and keys that are only part of a title, such as "УХ" in
    // "УХА" and "РЩ" in "БОРЩ".
    app.lines("db/svas.db", {"до первой", "####", "БОРЩ", "б1", "####", "", "пустой ключ", "####", "####",
                             "УХ", "у1", "####", "ЩИ", "####", "РЩ", "р1", "р2"});
    for (const char* title : {"Борщ", "Уха", "Нет такого"}) {
        // No expected text is spelled out: the buffer made for showing the recipe is the
        // reference, so a change to the matching must reach both paths.
        auto recipe = composeRecipe(app.path(), cp1251(title), table, true);
        PrintSources sources{app.path(), &table, true, {}};
        EXPECT_EQ(fetchForPrint(cp1251(title), sources), recipe.buffer) << title;
    }
}

// Titles are compared byte for byte, so a different case or one more trailing blank makes another
// title, and add returns false only for an exact repeat.
TEST(PrintListRules, ExactComparisonAndOrder) {
    PrintList list;
    EXPECT_TRUE(list.add(cp1251("Борщ")));
    EXPECT_FALSE(list.add(cp1251("Борщ")));
    EXPECT_TRUE(list.add(cp1251("борщ")));
    EXPECT_TRUE(list.add(cp1251("Борщ ")));
    EXPECT_TRUE(list.ComparePrintBase(cp1251("Борщ ")));
    EXPECT_FALSE(list.ComparePrintBase(cp1251("Борщ  ")));
    EXPECT_EQ(utf8(list.titles()), (Lines{"Борщ", "борщ", "Борщ "}));
    // With three titles the valid positions are 0 to 2, so -1 and 3 must change nothing; then
    // position 1, "борщ", goes.
    list.remove(-1);
    list.remove(3);
    list.remove(1);
    EXPECT_EQ(utf8(list.titles()), (Lines{"Борщ", "Борщ "}));
    list.clear();
    EXPECT_TRUE(list.empty());
}

// Turns slices into line counts, taking end as one past the last line. Sizes alone would hide a
// gap or an overlap, so it also checks that each page begins where the one before ended.
std::vector<std::size_t> pageSizes(const std::vector<PageSlice>& pages) {
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        sizes.push_back(pages[i].end - pages[i].begin);
        if (i > 0) {
            EXPECT_EQ(pages[i].begin, pages[i - 1].end);
        }
    }
    return sizes;
}

TEST(PageSplitRules, SixtyThreeComposedLinesAPage) {
    EXPECT_TRUE(splitPages(0).empty());
    EXPECT_EQ(pageSizes(splitPages(63)), (std::vector<std::size_t>{63}));
    EXPECT_EQ(pageSizes(splitPages(64)), (std::vector<std::size_t>{63, 1}));
    EXPECT_EQ(pageSizes(splitPages(127)), (std::vector<std::size_t>{63, 63, 1}));
    // Short lines that fit keep the count rule: 63 still make one page.
    auto oneRow = [](std::size_t) { return 10L; };
    // 63 lines of 10 add up to exactly 630, so a page filled to its last pixel is not split.
    EXPECT_EQ(pageSizes(splitPages(63, oneRow, 630)), (std::vector<std::size_t>{63}));
    EXPECT_EQ(pageSizes(splitPages(64, oneRow, 630)), (std::vector<std::size_t>{63, 1}));
}

TEST(PageSplitRules, WrappedLinesEndThePageBeforeTheBottom) {
    // Long lines take three rows: a page of 630 pixels holds 21 of them.
    Lines text(50, "long");
    // Captures text by reference, so the lists assigned to it further down are measured by this
    // same function.
    auto rows = [&](std::size_t i) { return text[i] == "long" ? 30L : 10L; };
    EXPECT_EQ(pageSizes(splitPages(text.size(), rows, 630)), (std::vector<std::size_t>{21, 21, 8}));
    // A short line still fits after 20 long ones (600 + 10), the next long one does not.
    text = Lines(20, "long");
    text.push_back("short");
    text.push_back("long");
    EXPECT_EQ(pageSizes(splitPages(text.size(), rows, 630)), (std::vector<std::size_t>{21, 1}));
    // A line taller than the page stands alone rather than stalling.
    text = {"short", "long", "short"};
    EXPECT_EQ(pageSizes(splitPages(text.size(), rows, 25)), (std::vector<std::size_t>{1, 1, 1}));
}

TEST(PageSplitRules, ATitleGoesOverWithItsFirstLine) {
    auto oneRow = [](std::size_t) { return 10L; };
    // With three lines to a page, title 2 would close the first page and moves on; the second page
    // then holds 2, 3 and 4, and title 4 moves on in turn, leaving 2, 2 and 2 lines.
    auto title = [](std::size_t i) { return i == 2 || i == 4; };
    // Line 2 would end the first page: it goes over with line 3.
    EXPECT_EQ(pageSizes(splitPages(6, oneRow, 30, title)), (std::vector<std::size_t>{2, 2, 2}));
    // A page of one title alone keeps it: nothing is left without a page.
    EXPECT_EQ(pageSizes(splitPages(3, oneRow, 10, [](std::size_t) { return true; })),
              (std::vector<std::size_t>{1, 1, 1}));
    // The count rule carries a title over too.
    auto last = [](std::size_t i) { return i == 62; };
    EXPECT_EQ(pageSizes(splitPages(64, {}, 0, last)), (std::vector<std::size_t>{62, 2}));
}

struct ExportName {
    const char* name;
    std::string typed;    // "@" stands for the scratch folder
    std::string relative; // where it lands inside the scratch folder
};

class ExportNames : public ::testing::TestWithParam<ExportName> {};

TEST_P(ExportNames, LandWhereTyped) {
    AppFolderBuilder app;
    std::string typed = GetParam().typed;
    if (auto at = typed.find('@'); at != std::string::npos)
        typed.replace(at, 1, app.path());
    // A bare name lands in the application folder and gets ".txt" even if it has a dot or is
    // empty; a full path is used as typed, with nothing added.
    EXPECT_EQ(exportPath(app.path(), typed), app.path() + "/" + GetParam().relative);
    test::FakePlatform fake;
    const auto r = exportComposed(app.path(), typed, cp({"Борщ", "  свёкла", ""}), fake.platform());
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(app.read(GetParam().relative), crlf({"Борщ", "  свёкла", ""}));
}

INSTANTIATE_TEST_SUITE_P(Names, ExportNames,
                         ::testing::Values(ExportName{"PlainName", "рецепты", "рецепты.txt"},
                                           ExportName{"EmptyName", "", ".txt"},
                                           ExportName{"NameWithDot", "list.doc", "list.doc.txt"},
                                           ExportName{"FullPathNoExtension", "@/out", "out"},
                                           ExportName{"FullPathKeepsItsExtension", "@/a.txt", "a.txt"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Export, ReplacesAnExistingFileWholeAndReportsWhatCannotBeCreated) {
    AppFolderBuilder app;
    // Far longer than the new text, so any old bytes left behind it would show in the comparison.
    app.bytes("old.txt", std::string(100000, 'x'));
    test::FakePlatform fake;
    ASSERT_TRUE(exportComposed(app.path(), "old", cp({"новое"}), fake.platform()).ok);
    EXPECT_EQ(app.read("old.txt"), crlf({"новое"}));

    // The parent folder does not exist, so the file cannot be created. The result still carries
    // the path, and the user gets one message naming it.
    const std::string missing = app.path() + "/нет/файл.txt";
    const auto r = exportComposed(app.path(), missing, cp({"x"}), fake.platform());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.path, missing);
    EXPECT_EQ(fake.messageTexts(), (Lines{"Не удается создать файл \"" + missing + "\""}));

    // A file the user made read-only keeps its content.
    ::chmod(app.file("old.txt").c_str(), 0444);
    // On POSIX, renaming another file over a read-only one needs rights to the folder only, so the
    // file's mode would not by itself stop a replacement made that way.
    EXPECT_FALSE(exportComposed(app.path(), "old", cp({"другое"}), fake.platform()).ok);
    EXPECT_EQ(app.read("old.txt"), crlf({"новое"}));
    EXPECT_FALSE(app.exists("old.txt.tmp"));
    ::chmod(app.file("old.txt").c_str(), 0644);
}

} // namespace
