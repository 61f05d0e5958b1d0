/*
 * Checks how recipe comments are saved, read back, replaced, deleted and refused in the comment
 * folder of a test application folder. Titles and lines go in as CP1251 and are compared with
 * UTF-8 file names and raw file bytes, so both the conversion and the line ends are under test.
 * FakePlatform collects the messages a save shows. Refusals are followed by a look at the folder,
 * since a false return alone would not show that nothing was written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/DiskFull.h"
#include "support/FakePlatform.h"
#include "support/TextConversions.h"
#include "userdata/Comments.h"

using namespace snedar;
using namespace snedar::test;

namespace {

const std::string kFailure = "Не могу сохранить комментарий, ошибка дисковой операции";

} // namespace

TEST(Comments, SavedUnderTheTrimmedTitleAsAUtf8FileNameWithCrLf) {
    AppFolderBuilder app;
    std::filesystem::create_directory(app.file("comment"));
    FakePlatform fake;
    ASSERT_TRUE(
        SaveComment(app.path(), cp1251("Борщ зелёный   "), cp({"вкусно", "", "ещё"}), fake.platform()));
    // The three spaces after the title are gone from the file name, while the empty line between
    // the two texts is kept as a bare CRLF.
    EXPECT_EQ(app.read("comment/Борщ зелёный"), crlf({"вкусно", "", "ещё"}));
    EXPECT_EQ(ReadComment(app.path(), cp1251("Борщ зелёный")), cp({"вкусно", "", "ещё"}));
    // Only empty lines still count as a comment.
    ASSERT_TRUE(SaveComment(app.path(), cp1251("Борщ зелёный"), {""}, fake.platform()));
    EXPECT_EQ(app.read("comment/Борщ зелёный"), "\r\n");
    // No line at all deletes it, and deleting what is gone is no failure.
    ASSERT_TRUE(SaveComment(app.path(), cp1251("Борщ зелёный"), {}, fake.platform()));
    EXPECT_FALSE(app.exists("comment/Борщ зелёный"));
    EXPECT_FALSE(ReadComment(app.path(), cp1251("Борщ зелёный")));
    ASSERT_TRUE(SaveComment(app.path(), cp1251("Борщ зелёный"), {}, fake.platform()));
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app.file("comment")), {}), 0)
        << "no temporary file left behind";
}

TEST(Comments, FileCopiedFromWindowsInAnotherLetterCaseIsTheOneRewritten) {
    AppFolderBuilder app;
    app.lines("comment/БОРЩ", {"старый"});
    FakePlatform fake;
    EXPECT_EQ(ReadComment(app.path(), cp1251("Борщ")), cp({"старый"}));
    ASSERT_TRUE(SaveComment(app.path(), cp1251("Борщ"), cp({"новый"}), fake.platform()));
    // On a case-sensitive file system both spellings could exist side by side, with the old text
    // left in the first. So the old name must hold the new line, and the title's own spelling must
    // not appear.
    EXPECT_EQ(app.read("comment/БОРЩ"), crlf({"новый"}));
    EXPECT_FALSE(app.exists("comment/Борщ"));
}

TEST(Comments, TitlesThatCannotBeAFileNameInTheFolderAreRefused) {
    AppFolderBuilder app;
    std::filesystem::create_directory(app.file("comment"));
    FakePlatform fake;
    const std::string tooLong =
        "Не могу сохранить комментарий: название рецепта слишком длинное для имени файла";
    struct Case {
        std::string title;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"../userbase.db", kFailure},
        {"a/b", kFailure},
        {"a\\b", kFailure},
        {"..", kFailure},
        {".", kFailure},
        {"   ", kFailure},
        {"", kFailure},
        {std::string(128, '\xc0'), tooLong}, // 256 bytes in UTF-8: one more than a name may hold
    };
    for (const auto& c : cases) {
        // Cleared on each pass so that the comparison below sees only the message for this title.
        fake.messages.clear();
        EXPECT_FALSE(SaveComment(app.path(), c.title, cp({"x"}), fake.platform())) << c.title;
        EXPECT_EQ(fake.messageTexts(), std::vector<std::string>{c.message}) << c.title;
        EXPECT_FALSE(ReadComment(app.path(), c.title)) << c.title;
    }
    // 127 letters are 254 bytes: a name the folder takes.
    EXPECT_TRUE(SaveComment(app.path(), std::string(127, '\xc0'), cp({"x"}), fake.platform()));
    // remove returns true only if it deleted something, so it proves the 254-byte name was used
    // and also empties the folder for the count below.
    EXPECT_TRUE(std::filesystem::remove(app.file("comment/" + toUtf8(std::string(127, '\xc0')))));
    EXPECT_FALSE(app.exists("userbase.db"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app.file("comment")), {}), 0);
}

TEST(Comments, FileThatCannotBeWrittenStaysAsItWas) {
    AppFolderBuilder app;
    app.lines("comment/Борщ", {"старый"});
    const std::string path = app.file("comment/Борщ");
    FakePlatform fake;
    chmod(path.c_str(), 0444);
    EXPECT_FALSE(SaveComment(app.path(), cp1251("Борщ"), cp({"новый"}), fake.platform()));
    // Writable again, so the next refusal can come only from the full disk.
    chmod(path.c_str(), 0644);
    {
        const DiskFull full;
        EXPECT_FALSE(SaveComment(app.path(), cp1251("Борщ"), cp({"новый"}), fake.platform()));
    }
    EXPECT_EQ(fake.messageTexts(), (std::vector<std::string>{kFailure, kFailure}));
    EXPECT_EQ(app.read("comment/Борщ"), crlf({"старый"}));
}

// A folder copied by hand may lack the empty comment folder.
TEST(Comments, MissingFolderIsCreated) {
    AppFolderBuilder app;
    FakePlatform fake;
    EXPECT_TRUE(SaveComment(app.path(), cp1251("Борщ"), cp({"x"}), fake.platform()));
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(app.read("comment/Борщ"), crlf({"x"}));
}

TEST(Comments, TextBoxLinesCountAsAMemoCountsThem) {
    // SaveComment takes no lines as a deletion but stores one empty line, so "" and "\n" must give
    // different results.
    EXPECT_EQ(textBoxLines(""), std::vector<std::string>{});
    EXPECT_EQ(textBoxLines("\n"), std::vector<std::string>{""});
    EXPECT_EQ(textBoxLines("a\nb"), (std::vector<std::string>{"a", "b"}));
    // CRLF is one break, the empty line in the middle counts, and the final break ends "b" without
    // opening a fourth line.
    EXPECT_EQ(textBoxLines("a\r\n\r\nb\n"), (std::vector<std::string>{"a", "", "b"}));
}
