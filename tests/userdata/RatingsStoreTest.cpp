/*
 * Tests the ratings kept in useroz.inf, whose records hold a #### line, a title, a grade line and
 * comment lines. Saving removes the earlier records of the title and appends the new one, so the
 * tests compare whole files to see the order, the dropped lines and the untouched preamble.
 * Loading, finding and deleting work on the same file, while the grade helpers and checkRating
 * need none. The last test makes writes fail and expects the old bytes and a message per attempt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/DiskFull.h"
#include "support/FakePlatform.h"
#include "userdata/RatingsStore.h"

using namespace snedar;
using namespace snedar::test;

namespace {

Rating rating(const std::string& title, const std::string& grade, const std::vector<std::string>& comment) {
    Rating r{cp1251(title), grade, {}};
    for (const auto& l : comment)
        r.comment.push_back(cp1251(l));
    return r;
}

} // namespace

TEST(RatingsStore, FirstRatingCreatesTheStoreAndDropsEmptyCommentLines) {
    AppFolderBuilder app;
    FakePlatform fake;
    ASSERT_TRUE(SaveRating(app.path(), rating("Борщ ", "4", {"Оценка от 01.02.2024", "", "вкусно", ""}),
                           fake.platform()));
    // The space at the end of the title is stored as given; only the empty comment lines are
    // dropped.
    EXPECT_EQ(app.read("useroz.inf"), crlf({"####", "Борщ ", "4", "Оценка от 01.02.2024", "вкусно"}));
    ASSERT_TRUE(SaveRating(app.path(), rating("Уха", "1", {"", ""}), fake.platform()));
    EXPECT_EQ(app.readLines("useroz.inf").back(), "1") << "an all-empty comment stores no comment line";
    EXPECT_TRUE(fake.messages.empty());
}

TEST(RatingsStore, RatingATitleAgainLeavesOneRecordAtTheEndAndKeepsThePreamble) {
    AppFolderBuilder app;
    FakePlatform fake;
    const std::string preamble = "# mine\nnote\r\n";
    app.bytes("useroz.inf",
              preamble + crlf({"####", "Борщ", "2", "старый", "####", "Уха", "5", "####", "Борщ", "3"}));
    // Both records of "Борщ", with grades 2 and 3, have to go, and the new one is appended after
    // "Уха". The bare LF in the preamble must survive the rewrite.
    ASSERT_TRUE(SaveRating(app.path(), rating("Борщ", "5", {"новый"}), fake.platform()));
    EXPECT_EQ(app.read("useroz.inf"), preamble + crlf({"####", "Уха", "5", "####", "Борщ", "5", "новый"}));

    auto all = LoadRatings(app.path());
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[1].comment, std::vector<std::string>{cp1251("новый")});
    auto found = FindRating(app.path(), cp1251("Уха"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->grade, "5");
    EXPECT_FALSE(FindRating(app.path(), cp1251("уха"))) << "titles match case-sensitively";
}

TEST(RatingsStore, DeletingTheLastRatingLeavesOnlyThePreamble) {
    AppFolderBuilder app;
    FakePlatform fake;
    app.bytes("useroz.inf", "top\r\n" + crlf({"####", "Борщ", "2"}));
    ASSERT_TRUE(DeleteRating(app.path(), cp1251("Борщ"), fake.platform()));
    EXPECT_EQ(app.read("useroz.inf"), "top\r\n");
    // A store without records still loads: the result must hold a value, an empty list, and not be
    // the empty result that has no list at all.
    ASSERT_TRUE(LoadRatings(app.path()));
    EXPECT_TRUE(LoadRatings(app.path())->empty());
}

TEST(RatingsStore, GradesNamesAndDatedLine) {
    EXPECT_EQ(toUtf8(gradeName(1)), "Ерунда");
    EXPECT_EQ(toUtf8(gradeName(2)), "Так себе");
    EXPECT_EQ(toUtf8(gradeName(3)), "Нормально");
    EXPECT_EQ(toUtf8(gradeName(4)), "Хорошо");
    EXPECT_EQ(toUtf8(gradeName(5)), "Отлично");
    // Exactly one digit from 1 to 5 is a grade, so "33" is too long and " 3" is not trimmed. 0 can
    // mean no grade because it lies outside that range.
    for (const char* bad : {"", "0", "6", "33", "a", " 3"})
        EXPECT_EQ(gradeNumber(bad), 0) << bad;
    EXPECT_EQ(gradeNumber("5"), 5);
    EXPECT_EQ(toUtf8(ratingDateLine(3, 7, 2024)), "Оценка от 03.07.2024");
}

TEST(RatingsStore, CommentLineThatWouldSplitARecordIsRefused) {
    FakePlatform fake;
    EXPECT_FALSE(checkRating(rating("Борщ", "3", {"хорошо", "####"}), fake.platform()));
    EXPECT_FALSE(checkRating(rating("####", "3", {}), fake.platform()));
    EXPECT_EQ(fake.messages.size(), 2u);
    // The marker must fill the whole line to be refused; text after it makes the line harmless to
    // the format.
    EXPECT_TRUE(checkRating(rating("Борщ", "3", {"#### и ещё"}), fake.platform()));
}

TEST(RatingsStore, FailedWritesLeaveTheStoreAndShowThePartsMessages) {
    AppFolderBuilder app;
    const std::string old = crlf({"####", "Борщ", "2"});
    app.bytes("useroz.inf", old);
    const std::string path = app.file("useroz.inf");
    FakePlatform fake;

    chmod(path.c_str(), 0444);
    EXPECT_FALSE(SaveRating(app.path(), rating("Уха", "3", {}), fake.platform()));
    // "Борщ" is already in the store, so this save is a replacement and shows the general message,
    // while the new title "Уха" above gets the one naming the file.
    EXPECT_FALSE(SaveRating(app.path(), rating("Борщ", "3", {}), fake.platform()));
    EXPECT_FALSE(DeleteRating(app.path(), cp1251("Борщ"), fake.platform()));
    chmod(path.c_str(), 0644);
    // A full disk, for a new title and for a replaced one.
    {
        // Created after the file is writable again, so these two failures come from the disk
        // alone.
        const DiskFull full;
        EXPECT_FALSE(SaveRating(app.path(), rating("Уха", "3", {}), fake.platform()));
        EXPECT_FALSE(SaveRating(app.path(), rating("Борщ", "3", {}), fake.platform()));
    }
    const std::string writeError = "Ошибка записи в файл оценок " + path;
    EXPECT_EQ(fake.messageTexts(),
              (std::vector<std::string>{writeError, "Ошибка ввода-вывода", "Ошибка ввода-вывода", writeError,
                                        "Ошибка ввода-вывода"}));
    EXPECT_EQ(app.read("useroz.inf"), old);
}
