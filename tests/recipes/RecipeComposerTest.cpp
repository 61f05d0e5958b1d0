/*
 * Runs the code that turns a chosen title into the lines shown to the user: the record's body,
 * then the matching groups of db/svas.db when secrets are asked for. The fixture writes one volume
 * with two recipes and reads the volume list into the table that composeRecipe needs. Each test
 * then adds or removes files in that folder before calling, so the order of file changes and calls
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp1251.h"
#include "recipes/CommentFile.h"
#include "recipes/RecipeComposer.h"
#include "support/AppFolderBuilder.h"
#include "support/TextConversions.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::utf8;

namespace {

class Composer : public ::testing::Test {
protected:
    void SetUp() override {
        app.volume("v1.txt", {{"Торт Наполеон", {"мука", "масло"}, "nap1.gif", "nap2.gif"},
                              {"Суп с клёцками", {"вода"}}})
            .volumeList({"v1.txt"});
        ASSERT_TRUE(readVolumeList(app.path(), table));
    }
    // The buffer starts with one line so that a result shows both that the old content stays in
    // front and that secrets are appended after it.
    std::vector<std::string> secretsFor(const std::string& title) {
        std::vector<std::string> buffer{cp1251("тело")};
        InsertSecrets(app.path(), cp1251(title), buffer);
        return utf8(buffer);
    }
    AppFolderBuilder app;
    VolumeTable table;
};

} // namespace

TEST_F(Composer, EveryMatchingGroupGetsItsHeadingAndBlankLines) {
    // A group is "####", a key line, then its text. The title is compared in capitals, so "Торт
    // наполеон" contains both ТОРТ and НАПОЛЕОН. Each match adds a blank line, the heading and the
    // text, and the "####" that ends a group adds one more blank. That makes two blanks between т2
    // and the next heading.
    app.lines("db/svas.db", {"до первой группы", "####", "ТОРТ", "т1", "т2", "####", "СУП", "с1", "####",
                             "НАПОЛЕОН", "н1", "####", "КРЕМ", "к1"});
    EXPECT_EQ(secretsFor("Торт наполеон"),
              (std::vector<std::string>{"тело", "", "Несколько секретов:", "т1", "т2", "", "",
                                        "Несколько секретов:", "н1", ""}));
    // A match that ends the file has no blank line after it.
    EXPECT_EQ(secretsFor("Крем"), (std::vector<std::string>{"тело", "", "Несколько секретов:", "к1"}));
    EXPECT_EQ(secretsFor("Щи"), (std::vector<std::string>{"тело"}));
}

TEST_F(Composer, KeysInSmallLettersEmptyKeysAndAMissingFileMatchNothing) {
    // Only the title is put in capitals, so the key "торт" cannot match. The empty key needs its
    // own rule, since an empty string is contained in every title.
    app.lines("db/svas.db", {"####", "торт", "мелко", "####", "", "пусто", "####"});
    EXPECT_EQ(secretsFor("Торт"), (std::vector<std::string>{"тело"}));
    std::filesystem::remove(app.file("db/svas.db"));
    EXPECT_EQ(secretsFor("Торт"), (std::vector<std::string>{"тело"}));
}

TEST_F(Composer, BufferIsTheBodyWithSecretsWhenAsked) {
    app.lines("db/svas.db", {"####", "ТОРТ", "секрет"});
    // The two trailing blanks must be gone from trimmedTitle and must not prevent the record from
    // being found.
    auto on = composeRecipe(app.path(), cp1251("Торт Наполеон  "), table, true);
    ASSERT_TRUE(on.fetched.found);
    EXPECT_TRUE(on.hasPicture());
    EXPECT_EQ(toUtf8(on.fetched.trimmedTitle), "Торт Наполеон");
    EXPECT_EQ(utf8(on.buffer),
              (std::vector<std::string>{"мука", "масло", "", "Несколько секретов:", "секрет"}));
    auto off = composeRecipe(app.path(), cp1251("Торт Наполеон"), table, false);
    EXPECT_EQ(utf8(off.buffer), (std::vector<std::string>{"мука", "масло"}));
    // The soup record names no picture files.
    EXPECT_FALSE(composeRecipe(app.path(), cp1251("Суп"), table, true).hasPicture());
}

TEST_F(Composer, NotFoundTellsWhetherAnyVolumeWasRead) {
    auto missing = composeRecipe(app.path(), cp1251("Плов"), table, true);
    EXPECT_FALSE(missing.fetched.found);
    EXPECT_TRUE(missing.anyVolumeRead);
    EXPECT_TRUE(missing.buffer.empty());
    std::filesystem::remove(app.file("db/v1.txt"));
    table.clear();
    // The table still names v1.txt although its file is gone, so the false below comes from a
    // failed read and not from an empty table.
    table.entries[1] = "v1.txt";
    EXPECT_FALSE(composeRecipe(app.path(), cp1251("Плов"), table, true).anyVolumeRead);
}

TEST_F(Composer, CommentFileIsReadWholeAndUnsafeTitlesHaveNone) {
    app.lines("comment/Торт Наполеон", {"вкусно", "", "ещё"});
    EXPECT_EQ(utf8(*readCommentFile(app.path(), cp1251("Торт Наполеон"))),
              (std::vector<std::string>{"вкусно", "", "ещё"}));
    EXPECT_FALSE(readCommentFile(app.path(), cp1251("Суп с клёцками")));
    // This file does exist one level above the comment folder, so the empty result below means the
    // title was refused, not that nothing was there.
    app.lines("secret", {"x"});
    EXPECT_FALSE(readCommentFile(app.path(), "../secret"));
    EXPECT_FALSE(readCommentFile(app.path(), ".."));
}
