/*
 * Exercises the recipe store on a real folder: reading the volume list, building the title index
 * and its record count, searching titles and fetching records. The fixture writes two volumes and
 * their list; createindex derives db/base.ndx and db/element.inf from them. The VolumeTable is
 * shared state: it holds the volume names and the current volume, which a successful fetch changes
 * and which decides where the next search begins. Tests therefore depend on the order of their
 * calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "common/Cp1251.h"
#include "recipes/RecipeFetch.h"
#include "recipes/TitleIndex.h"
#include "support/AppFolderBuilder.h"
#include "support/DiskFull.h"
#include "support/FakePlatform.h"
#include "support/TextConversions.h"

using namespace snedar;
using namespace snedar::test;

namespace {

class VolumeStore : public ::testing::Test {
protected:
    void SetUp() override {
        // "Борщ" is a whole title in the second volume and part of a title in the first, so the
        // tests can tell an equal title from a containing one. "Щи  " keeps its trailing blanks in
        // the file.
        app.volume("soups.txt", {{"Борщ украинский", {"свёкла 300 г", "варить 2 часа"}, "", "pic1.gif"},
                                 {"Щи  ", {"капуста"}}})
            .volume("супы2.txt", {{"Борщ", {"просто борщ"}}, {"Уха", {"рыба"}}})
            .volumeList({"soups.txt", "супы2.txt"});
    }
    // Each call uses the fixture's table, so the current volume left by one fetch affects the
    // next.
    FetchedRecipe fetch(const std::string& title) { return FetchRecipe(app.path(), cp1251(title), table); }

    AppFolderBuilder app;
    FakePlatform fake;
    VolumeTable table;
};

} // namespace

TEST_F(VolumeStore, RebuildWritesSectionsTitlesAndCount) {
    auto built = createindex(app.path(), table, fake.platform());
    EXPECT_EQ(built.records, 4);
    // Each volume gives a "##" line followed by its titles as they stand in the file, trailing
    // blanks included. The count covers the titles only: six lines, four records.
    EXPECT_EQ(app.readLines("db/base.ndx"), (std::vector<std::string>{"##soups.txt", "Борщ украинский",
                                                                      "Щи  ", "##супы2.txt", "Борщ", "Уха"}));
    EXPECT_EQ(app.read("db/element.inf"), "4\r\n");
    EXPECT_TRUE(fake.messages.empty());
}

// A rebuild that cannot write (a full disk) says so and leaves the complete
// index and count it replaces; it never leaves a partial index behind.
TEST_F(VolumeStore, RebuildThatCannotWriteIsToldAndKeepsTheOldIndex) {
    ASSERT_FALSE(createindex(app.path(), table, fake.platform()).writeFailed);
    const std::string index = app.read("db/base.ndx"), count = app.read("db/element.inf");
    // With this third recipe a successful rebuild would write five titles, so finding the old
    // contents below proves that nothing was replaced.
    app.volume("супы2.txt", {{"Борщ", {"просто борщ"}}, {"Уха", {"рыба"}}, {"Солянка", {"всё"}}});
    IndexBuild built;
    {
        // DiskFull lives only for this block, so the checks below run without it; the result is
        // declared outside to outlast it.
        const DiskFull full;
        built = createindex(app.path(), table, fake.platform());
    }
    EXPECT_TRUE(built.writeFailed);
    ASSERT_EQ(fake.messages.size(), 1u);
    // rfind with start 0 tests for a prefix, which leaves the message free to go on after the
    // path.
    EXPECT_EQ(toUtf8(fake.messages[0].text)
                  .rfind("Не могу записать индекс базы данных " + app.file("db/base.ndx"), 0),
              0u)
        << toUtf8(fake.messages[0].text);
    EXPECT_EQ(app.read("db/base.ndx"), index);
    EXPECT_EQ(app.read("db/element.inf"), count);
    // Complete means whole, not current: the index passes although it lacks the recipe just added
    // to the volume.
    EXPECT_TRUE(titleIndexComplete(app.path()));
    EXPECT_TRUE(app.temporaryFiles("db").empty());
    // Without a previous index nothing that looks like one is left.
    std::filesystem::remove(app.file("db/base.ndx"));
    {
        const DiskFull full;
        EXPECT_TRUE(createindex(app.path(), table, fake.platform()).writeFailed);
    }
    EXPECT_FALSE(app.exists("db/base.ndx"));
    EXPECT_FALSE(titleIndexComplete(app.path()));
}

TEST_F(VolumeStore, RebuildReportsMissingAndEmptyEntriesAndGoesOn) {
    // The gaps stand in the middle of the list, so a rebuild that stopped at the first one would
    // miss the last volume and its two records.
    app.volumeList({"soups.txt", "", "gone.txt", "супы2.txt"});
    auto built = createindex(app.path(), table, fake.platform());
    EXPECT_EQ(built.records, 4);
    // The entry's name is appended directly to the text, so the empty entry gives the bare
    // message.
    EXPECT_EQ(fake.messageTexts(),
              (std::vector<std::string>{"Ошибка чтения данных в", "Ошибка чтения данных вgone.txt"}));
    // Two section lines and four titles: an entry that cannot be read leaves no section line.
    EXPECT_EQ(app.readLines("db/base.ndx").size(), 6u);
}

TEST_F(VolumeStore, EmptyVolumeListWritesNoIndexAndZero) {
    // The list exists but is empty, which is a valid state with zero records; a missing list is a
    // fatal error instead.
    app.bytes("db/base.inf", "");
    EXPECT_EQ(createindex(app.path(), table, fake.platform()).records, 0);
    EXPECT_FALSE(app.exists("db/base.ndx"));
    EXPECT_EQ(app.read("db/element.inf"), "0\r\n");
    EXPECT_FALSE(fetch("Борщ").found);
    const TitleQuery q = ReceptList(app.path(), cp1251("бо"), table, fake.platform());
    EXPECT_EQ(q.status, LoadStatus::Ok);
    // The query was long enough to be answered, so the titles are present but empty, even though
    // there is still no index file.
    ASSERT_TRUE(q.titles);
    EXPECT_TRUE(q.titles->empty());
    EXPECT_EQ(app.read("db/element.inf"), "0\r\n");
}

TEST_F(VolumeStore, MissingVolumeListIsFatal) {
    std::filesystem::remove(app.file("db/base.inf"));
    EXPECT_EQ(createindex(app.path(), table, fake.platform()).status, LoadStatus::Fatal);
    EXPECT_EQ(LoadVolumeList(app.path(), table, fake.platform()), LoadStatus::Fatal);
    // Each of the two calls reports the failure once, with the same text.
    EXPECT_EQ(fake.messageTexts(), (std::vector<std::string>(2, "Ошибка чтения индекса базы данных")));
    EXPECT_FALSE(app.exists("db/base.ndx"));
    EXPECT_FALSE(app.exists("db/element.inf"));
}

TEST_F(VolumeStore, OnlyFortyNineVolumesCount) {
    // Table entries count from 1, so names[48] lands in entries[49], the last one used. The volume
    // at names[49] is the only one with "Уха", and the failed fetch shows that it was left out.
    std::vector<std::string> names(60, "soups.txt");
    names[49] = "супы2.txt"; // line 50
    app.volumeList(names);
    ASSERT_EQ(LoadVolumeList(app.path(), table, fake.platform()), LoadStatus::Ok);
    EXPECT_EQ(table.entries[49], "soups.txt");
    EXPECT_FALSE(fetch("Уха").found);
}

TEST_F(VolumeStore, FetchTrimsBlanksButNotTabsAndReturnsTheRecord) {
    LoadVolumeList(app.path(), table, fake.platform());
    auto r = fetch("Борщ украинский   ");
    ASSERT_TRUE(r.found);
    EXPECT_EQ(toUtf8(r.trimmedTitle), "Борщ украинский");
    EXPECT_EQ(r.volume, "soups.txt");
    EXPECT_EQ(r.picture2, "pic1.gif");
    EXPECT_EQ(utf8(r.body), (std::vector<std::string>{"свёкла 300 г", "варить 2 часа"}));
    EXPECT_EQ(table.current(), "soups.txt");
    // The tab stays part of the title, and no record has it.
    EXPECT_FALSE(fetch("Уха\t").found);
    // Trimming leaves an empty title, which every record would contain; it must find nothing.
    EXPECT_FALSE(fetch("   ").found);
}

// The title the user chose is the recipe shown: an equal title wins over a
// longer one that contains it and comes first; containment stays for titles
// no record has (a section's name, a part of a title), in scan order. The same
// with and without the index.
struct FetchCase {
    const char* name;
    const char* title;
    const char* volume;
    const char* firstBodyLine;
};
// The bool says whether an index is built before the fetch.
class FetchChoice : public ::testing::TestWithParam<std::tuple<FetchCase, bool>> {};

TEST_P(FetchChoice, EqualTitleWinsOverContainment) {
    const auto& [c, withIndex] = GetParam();
    AppFolderBuilder app;
    FakePlatform fake;
    VolumeTable table;
    app.volume("soups.txt", {{"Борщ украинский", {"свёкла"}}, {"Щи кислые", {"капуста квашеная"}}})
        .volume("супы2.txt", {{"Борщ", {"просто борщ"}}, {"Щи  ", {"капуста"}}, {"Уха", {"рыба"}}})
        .volumeList({"soups.txt", "супы2.txt"});
    // The volume list must be loaded before the fetch, since the case without an index calls
    // nothing else that could fill the table.
    LoadVolumeList(app.path(), table, fake.platform());
    if (withIndex)
        createindex(app.path(), table, fake.platform());
    const FetchedRecipe r = FetchRecipe(app.path(), cp1251(c.title), table);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(toUtf8(r.volume), c.volume);
    ASSERT_FALSE(r.body.empty());
    EXPECT_EQ(toUtf8(r.body.front()), c.firstBodyLine);
    EXPECT_EQ(toUtf8(table.current()), c.volume);
}

// Four cases with and without an index make eight tests. "Борщ" skips "Борщ украинский" in the
// first volume for the equal title in the second, and "Щи" equals "Щи  " once trailing blanks are
// ignored. Containment respects case: "Щ" passes over "Борщ украинский", which has only a small
// "щ", and finds "Щи кислые".
INSTANTIATE_TEST_SUITE_P(
    VolumeStore, FetchChoice,
    ::testing::Combine(::testing::Values(FetchCase{"EqualInALaterVolume", "Борщ", "супы2.txt", "просто борщ"},
                                         FetchCase{"EqualButForTrailingBlanks", "Щи", "супы2.txt", "капуста"},
                                         FetchCase{"PartOfATitle", "Борщ укр", "soups.txt", "свёкла"},
                                         FetchCase{"PartOfTitlesInTwoVolumes", "Щ", "soups.txt",
                                                   "капуста квашеная"}),
                       ::testing::Bool()),
    [](const auto& testInfo) {
        // The suffix keeps the names of the two runs of a case distinct, as GoogleTest requires.
        return std::string(std::get<0>(testInfo.param).name) +
               (std::get<1>(testInfo.param) ? "WithIndex" : "NoIndex");
    });

TEST_F(VolumeStore, ContainmentKeepsScanOrderFromTheCurrentVolume) {
    LoadVolumeList(app.path(), table, fake.platform());
    // No volume is current yet, so the scan follows the list and meets "Борщ украинский" first.
    EXPECT_EQ(utf8(fetch("Бор").body), (std::vector<std::string>{"свёкла 300 г", "варить 2 часа"}));
    // Once the current volume is the second one, it is tried first.
    ASSERT_TRUE(fetch("Уха").found);
    EXPECT_EQ(utf8(fetch("Бор").body), (std::vector<std::string>{"просто борщ"}));
}

TEST_F(VolumeStore, IndexHintNamesTheVolumeToTryFirst) {
    LoadVolumeList(app.path(), table, fake.platform());
    createindex(app.path(), table, fake.platform());
    // The current volume is set against the index on purpose: the matching line stands under
    // "##soups.txt".
    table.current() = "супы2.txt";
    EXPECT_EQ(utf8(fetch("Борщ укр").body), (std::vector<std::string>{"свёкла 300 г", "варить 2 часа"}));
    // The equal line wins over an earlier containing one.
    table.current().clear();
    EXPECT_EQ(utf8(fetch("Борщ").body), (std::vector<std::string>{"просто борщ"}));
    EXPECT_EQ(toUtf8(table.current()), "супы2.txt");
    // A "##" inside an index title makes it a section line for the hint.
    app.lines("db/base.ndx", {"##soups.txt", "Ну ## и Уха"});
    table.current().clear();
    ASSERT_TRUE(fetch("Уха").found);
    EXPECT_EQ(toUtf8(table.current()), "супы2.txt");
}

TEST_F(VolumeStore, BrokenRecordsFollowTheMarkers) {
    // The two empty lines after the title are the picture names. "текст" stands where the list
    // marker is expected, so the record is found but has no body.
    app.bytes("db/nolist.txt", cp1251("@@@@@-START-@@@@@\nБез списка\n\n\nтекст\n"));
    app.bytes("db/nostop.txt", cp1251("@@@@@-START-@@@@@\rБез конца\r\r\r#####-LIST-######\rстрока\r"
                                      "@@@@@-STOP-@@@@@\r@@@@@-START-@@@@@\rДальше\r"));
    app.volumeList({"nolist.txt", "nostop.txt"});
    LoadVolumeList(app.path(), table, fake.platform());
    auto noList = fetch("Без списка");
    ASSERT_TRUE(noList.found);
    EXPECT_TRUE(noList.body.empty());
    // A stop line with five "@" is no stop marker: the body runs to the end.
    EXPECT_EQ(utf8(fetch("Без конца").body),
              (std::vector<std::string>{"строка", "@@@@@-STOP-@@@@@", "@@@@@-START-@@@@@", "Дальше"}));
    // The index counts start markers: one in the first file and two in the second. "Дальше" is
    // therefore a record here, although the fetch above read it as body text.
    EXPECT_EQ(createindex(app.path(), table, fake.platform()).records, 3);
}

TEST_F(VolumeStore, StartMarkerOnTheLastLineIndexesAnEmptyTitle) {
    // No title line follows the marker, yet the record still counts, and its empty title becomes a
    // blank line under the section line.
    app.bytes("db/tail.txt", "@@@@@-START-@@@@@");
    app.volumeList({"tail.txt"});
    EXPECT_EQ(createindex(app.path(), table, fake.platform()).records, 1);
    EXPECT_EQ(app.read("db/base.ndx"), "##tail.txt\r\n\r\n");
}

TEST_F(VolumeStore, TitleQueryIgnoresCaseSkipsSectionsAndRebuildsMissingIndex) {
    LoadVolumeList(app.path(), table, fake.platform());
    auto titles = [&](const std::string& text) {
        return ReceptList(app.path(), text, table, fake.platform()).titles;
    };
    EXPECT_FALSE(titles(cp1251("б"))) << "one letter asks nothing";
    // A query that is too short returns before the index is looked for, so none is built; the next
    // query builds it.
    EXPECT_FALSE(app.exists("db/base.ndx"));
    EXPECT_EQ(utf8(titles(cp1251("бОР")).value()), (std::vector<std::string>{"Борщ украинский", "Борщ"}));
    EXPECT_TRUE(app.exists("db/element.inf"));
    // Titles come back as stored: the trailing blanks remain.
    EXPECT_EQ(utf8(titles(cp1251("щи")).value()), (std::vector<std::string>{"Щи  "}));
    EXPECT_TRUE(titles("TX").value().empty()); // "##soups.txt" is a section line
}

TEST_F(VolumeStore, IndexCheckBegunAheadAnswersForTheFilesAsTheyAreWhenTaken) {
    ASSERT_FALSE(TitleIndexCheck(app.path()).complete()); // no index yet
    ASSERT_EQ(createindex(app.path(), table, fake.platform()).status, LoadStatus::Ok);
    EXPECT_TRUE(TitleIndexCheck(app.path()).complete());
    // Whether the check has read the count yet or not, a count changed since
    // it began is the one that answers.
    TitleIndexCheck check(app.path());
    // The index holds four titles, so a count of 99 contradicts it and the check must answer
    // false.
    app.lines("db/element.inf", {"99"});
    EXPECT_FALSE(check.complete());
}
