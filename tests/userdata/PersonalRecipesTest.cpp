/*
 * Tests the personal recipes kept in userbase.db, from the record format up to listing, showing,
 * saving, deleting and checking an edit. A record is a #### line, a title line and text lines;
 * whatever stands before the first marker is a preamble that a rewrite has to carry over byte for
 * byte. UserGroupFile is tested on strings, the recipe functions on a file in a test folder. Two
 * parameterized suites run one body over several kinds of save and of write failure.
 */
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <sys/stat.h>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/DiskFull.h"
#include "support/FakePlatform.h"
#include "userdata/PersonalRecipes.h"
#include "userdata/UserGroupFile.h"

using namespace snedar;
using namespace snedar::test;

namespace {

PersonalEdit edit(const std::string& title, const std::vector<std::string>& lines) {
    PersonalEdit e{cp1251(title), {}};
    for (const auto& l : lines)
        e.lines.push_back(cp1251(l));
    return e;
}

std::vector<std::string> titles(const AppFolderBuilder& app) {
    std::vector<std::string> out;
    for (const auto& t : LoadPersonalList(app.path()))
        out.push_back(toUtf8(t));
    return out;
}

// Gives the recipe's lines in UTF-8, or the single entry "not found". That entry keeps a missing
// title apart from a recipe without text, which gives an empty list.
std::vector<std::string> shown(const AppFolderBuilder& app, const std::string& title) {
    std::vector<std::string> out;
    const auto lines = Outrecept(app.path(), cp1251(title));
    if (!lines)
        return {"not found"};
    for (const auto& l : *lines)
        out.push_back(toUtf8(l));
    return out;
}

// What a user may have written above the records by hand, in every line-end style.
const std::string kPreamble = "\xcc\xee\xe8 \xe7\xe0\xef\xe8\xf1\xe8\r\n  \nno CR here\rlast\r\n";

} // namespace

TEST(UserGroupFile, KeepsThePreambleByteForByteAndWritesRecordsWithCrLf) {
    // The records end their lines with LF, CR and CRLF; serialize turns these into CRLF but leaves
    // the mixed line ends of the preamble alone.
    auto f = UserGroupFile::parse(kPreamble + "####\nA\nline\r####\rB\r\n");
    EXPECT_EQ(f.preamble, kPreamble);
    ASSERT_EQ(f.records.size(), 2u);
    EXPECT_EQ(f.serialize(), kPreamble + "####\r\nA\r\nline\r\n####\r\nB\r\n");
}

TEST(UserGroupFile, FileWithoutRecordsIsAllPreambleAndAnUnendedLastLineGetsItsLineEnd) {
    auto f = UserGroupFile::parse("note without end");
    EXPECT_EQ(f.serialize(), "note without end");
    // Without a line end put in first, the marker would be glued on as "note without end####" and
    // no longer stand on a line of its own.
    f.records.push_back({"T", {}});
    EXPECT_EQ(f.serialize(), "note without end\r\n####\r\nT\r\n");
}

TEST(UserGroupFile, TrailingMarkerDoesNotSwallowTheTitleOfARecordAddedAfterIt) {
    // The last marker has no title. Written back as it is, it would take the next line, the new
    // record's "####", as its title and leave "B" as text. The two records expected below are A
    // and B.
    auto f = UserGroupFile::parse("####\r\nA\r\n####\r\n");
    f.records.push_back({"B", {"b"}});
    auto back = UserGroupFile::parse(f.serialize());
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.records[1].title, "B");
    EXPECT_EQ(back.records[1].lines, std::vector<std::string>{"b"});
}

TEST(PersonalRecipes, ListAndShowFollowFileOrderAndTheFirstRecordOfATitle) {
    AppFolderBuilder app;
    app.lines("userbase.db",
              {"заметка", "####", "Борщ", "свёкла", "", "####", "Пустой", "####", "Борщ", "другой"});
    EXPECT_EQ(titles(app), (std::vector<std::string>{"Борщ", "Пустой", "Борщ"}));
    EXPECT_EQ(shown(app, "Борщ"), (std::vector<std::string>{"свёкла", ""}));
    EXPECT_EQ(shown(app, "Пустой"), std::vector<std::string>{});
    EXPECT_EQ(shown(app, "борщ"), std::vector<std::string>{"not found"}) << "titles match case-sensitively";
    EXPECT_EQ(shown(app, "Борщ "), std::vector<std::string>{"not found"}) << "and exactly";
}

TEST(PersonalRecipes, MissingFileListsNothingAndTheFirstSaveCreatesIt) {
    AppFolderBuilder app;
    FakePlatform fake;
    EXPECT_TRUE(titles(app).empty());
    EXPECT_EQ(shown(app, "Борщ"), std::vector<std::string>{"not found"});
    // A change with no file behaves as a new recipe.
    ASSERT_TRUE(
        SavePersonal(app.path(), false, cp1251("Старый"), edit("Борщ", {"a", "", "b"}), fake.platform()));
    EXPECT_EQ(app.read("userbase.db"), crlf({"####", "Борщ", "a", "", "b"}));
    EXPECT_TRUE(fake.messages.empty());
}

struct SaveCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // ASCII letters, digits and underscores.
    const char* name;
    bool isNew;
    const char* oldTitle;
    const char* newTitle;
    std::vector<std::string> titlesAfter;
};
class PersonalSaveCases : public ::testing::TestWithParam<SaveCase> {};

TEST_P(PersonalSaveCases, RewritesAsTheEditorSaves) {
    const auto& c = GetParam();
    AppFolderBuilder app;
    FakePlatform fake;
    app.bytes("userbase.db", kPreamble + crlf({"####", "Борщ", "1", "####", "Уха", "2", "####", "Щи", "3"}));
    ASSERT_TRUE(
        SavePersonal(app.path(), c.isNew, cp1251(c.oldTitle), edit(c.newTitle, {"новый"}), fake.platform()));
    EXPECT_EQ(titles(app), c.titlesAfter);
    // A new recipe is added without removing its namesake, so the lookup still finds the older
    // record with "1". This holds because the only new case reuses "Борщ"; one with an unused
    // title would need "новый" here.
    EXPECT_EQ(shown(app, c.newTitle), std::vector<std::string>{c.isNew ? "1" : "новый"});
    EXPECT_EQ(app.read("userbase.db").substr(0, kPreamble.size()), kPreamble);
    EXPECT_TRUE(app.temporaryFiles().empty());
    EXPECT_TRUE(fake.messages.empty());
}

// A change drops the records of both the old and the new title, then appends the edited one.
// Renaming "Борщ" to "Щи" in Борщ, Уха, Щи leaves Уха, and appending gives Уха, Щи; dropping only
// the old title would leave Щи twice.
INSTANTIATE_TEST_SUITE_P(
    Personal, PersonalSaveCases,
    ::testing::Values(SaveCase{"ChangeKeepingTitleMovesToEnd", false, "Борщ", "Борщ", {"Уха", "Щи", "Борщ"}},
                      SaveCase{"ChangeToAnotherExistingTitleLeavesOne", false, "Борщ", "Щи", {"Уха", "Щи"}},
                      SaveCase{"ChangeToNewTitle", false, "Уха", "Солянка", {"Борщ", "Щи", "Солянка"}},
                      SaveCase{
                          "NewWithExistingTitleGivesTwo", true, "", "Борщ", {"Борщ", "Уха", "Щи", "Борщ"}}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(PersonalRecipes, DeleteRemovesEveryRecordOfTheTitleAndKeepsThePreamble) {
    AppFolderBuilder app;
    FakePlatform fake;
    app.bytes("userbase.db", kPreamble + crlf({"####", "Борщ", "1", "####", "Уха", "####", "Борщ", "3"}));
    ASSERT_TRUE(MyDelete(app.path(), cp1251("Борщ"), fake.platform()));
    EXPECT_EQ(app.read("userbase.db"), kPreamble + crlf({"####", "Уха"}));
    ASSERT_TRUE(MyDelete(app.path(), cp1251("Уха"), fake.platform()));
    EXPECT_EQ(app.read("userbase.db"), kPreamble);
}

TEST(PersonalRecipes, TextThatWouldSplitARecordIsRefused) {
    FakePlatform fake;
    // In the third edit the marker hides behind a line break inside one entry; once written, it
    // would stand on its own line and start a record.
    for (const auto& e : {edit("####", {"x"}), edit("Борщ", {"a", "####"}), edit("Борщ", {"a\r\n####"})}) {
        fake.messages.clear();
        EXPECT_FALSE(checkPersonalEdit(e, fake.platform()));
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_NE(fake.messageTexts()[0].find("####"), std::string::npos);
    }
    EXPECT_FALSE(checkPersonalEdit(edit("Бо\nрщ", {}), fake.platform()));
    fake.messages.clear();
    // Only a line that is exactly #### counts as a marker, so a leading space or a fifth # lets it
    // pass.
    EXPECT_TRUE(checkPersonalEdit(edit("Борщ", {" ####", "#####", ""}), fake.platform()));
    EXPECT_TRUE(fake.messages.empty());
}

// Ways a rewrite can fail; every one leaves the file exactly as it was.
struct Failure {
    const char* name;
    void (*arrange)(AppFolderBuilder&);
    bool diskFull;
};
class PersonalWriteFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(PersonalWriteFailures, LeaveTheOldFileAndShowTheMessage) {
    AppFolderBuilder app;
    const std::string old = kPreamble + crlf({"####", "Борщ", "1"});
    app.bytes("userbase.db", old);
    const std::string path = app.file("userbase.db");
    const std::string writeError = "Ошибка записи в файл базы данных " + app.path() + "/userbase.db";
    // A failed write removes its temporary file, so each attempt is arranged anew.
    auto arranged = [&] {
        chmod(path.c_str(), 0644);
        GetParam().arrange(app);
    };

    FakePlatform fake;
    {
        // The optional creates the guard only for the cases that ask for it and destroys it at the
        // end of the block, before the file is read back.
        std::optional<DiskFull> full;
        if (GetParam().diskFull)
            full.emplace();
        arranged();
        EXPECT_FALSE(MyAdd(app.path(), edit("Уха", {"x"}), fake.platform()));
        arranged();
        EXPECT_FALSE(SavePersonal(app.path(), false, cp1251("Борщ"), edit("Борщ", {"y"}), fake.platform()));
        arranged();
        EXPECT_FALSE(MyDelete(app.path(), cp1251("Борщ"), fake.platform()));
    }
    // The messages follow the order of the calls: adding names the file, changing and deleting
    // give the general text.
    EXPECT_EQ(fake.messageTexts(),
              (std::vector<std::string>{writeError, "Ошибка ввода-вывода", "Ошибка ввода-вывода"}));
    chmod(path.c_str(), 0644);
    EXPECT_EQ(app.read("userbase.db"), old);
}

INSTANTIATE_TEST_SUITE_P(
    Personal, PersonalWriteFailures,
    ::testing::Values(Failure{"ReadOnlyFile",
                              [](AppFolderBuilder& a) { chmod(a.file("userbase.db").c_str(), 0444); }, false},
                      // A full disk: the temporary file takes no bytes.
                      Failure{"DiskFull", [](AppFolderBuilder&) {}, true}),
    [](const auto& testInfo) { return testInfo.param.name; });

// If a file that exists but cannot be read were treated like a missing one, a fresh store would be
// started from the new record and the rest lost.
TEST(PersonalRecipes, UnreadableFileIsNeverReplacedByOneHoldingOnlyTheNewRecord) {
    AppFolderBuilder app;
    FakePlatform fake;
    std::filesystem::create_directory(app.file("userbase.db")); // exists, cannot be read
    EXPECT_FALSE(MyAdd(app.path(), edit("Уха", {"x"}), fake.platform()));
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(app.file("userbase.db")));
}
