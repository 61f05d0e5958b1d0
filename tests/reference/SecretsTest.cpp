/*
 * Checks the title list, the text of a title, the title filter and the random pick, all working on
 * db/secret.db in a temporary application folder. Titles and texts are CP1251 and are converted to
 * UTF-8 for comparison. FakePlatform supplies the random answers and records the messages, so the
 * tests can also tell a reported failure from a silent one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp1251.h"
#include "reference/Secrets.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/TextConversions.h"

using namespace snedar;
using namespace snedar::test;

namespace {

using Texts = std::vector<std::string>;

// The file has two records with the same title and ends in a marker with nothing after it, so
// duplicates and the empty tail are covered by the shared data.
class Secrets : public ::testing::Test {
protected:
    void SetUp() override {
        app.lines("db/secret.db",
                  {"вступление", "####", "Как варить рис", "Промыть.", "", "Варить 20 минут.", "####", "Соль",
                   "Солить в конце.", "####", "Как варить рис", "Не мешать.", "####"});
    }
    AppFolderBuilder app;
    FakePlatform fake;
};

// Replaces secret.db with n records numbered from 1, so the number in a picked title tells its
// position in the file.
void writeRecords(AppFolderBuilder& app, int n) {
    Texts lines;
    for (int i = 1; i <= n; ++i) {
        lines.push_back("####");
        lines.push_back("Секрет " + std::to_string(i));
        lines.push_back("текст " + std::to_string(i));
    }
    app.lines("db/secret.db", lines);
}

} // namespace

TEST_F(Secrets, TitlesInFileOrderAndNoEmptyTitleForAFinalMarker) {
    auto titles = LoadSecretTitles(app.path(), fake.platform());
    ASSERT_TRUE(titles);
    EXPECT_EQ(utf8(*titles), (Texts{"Как варить рис", "Соль", "Как варить рис"}));
}

TEST_F(Secrets, TextOfEveryRecordWithExactlyThatTitle) {
    auto text = SecretText(app.path(), cp1251("Как варить рис"), fake.platform());
    ASSERT_TRUE(text);
    EXPECT_EQ(utf8(*text), (Texts{"Промыть.", "", "Варить 20 минут.", "Не мешать."}));
    // A title that is only the start of others matches nothing. The result is then an empty list,
    // not the missing value that an unreadable file gives.
    EXPECT_TRUE(SecretText(app.path(), cp1251("Как варить"), fake.platform())->empty());
}

TEST_F(Secrets, MissingFileIsReportedByTheListAndTheText) {
    std::filesystem::remove(app.file("db/secret.db"));
    EXPECT_FALSE(LoadSecretTitles(app.path(), fake.platform()));
    EXPECT_FALSE(SecretText(app.path(), cp1251("Соль"), fake.platform()));
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messageTexts()[0].rfind("Ошибка ввода-вывода", 0), 0u);
    // The random pick also returns nothing without the file, but silently: the count stays at the
    // two messages from the calls above.
    EXPECT_FALSE(PickRandomSecret(app.path(), kStartupSecretBound, fake.platform()));
    EXPECT_EQ(fake.messages.size(), 2u);
}

TEST_F(Secrets, FilterIgnoresCaseAndAnEmptyFilterGivesNothing) {
    const Texts titles = {cp1251("Как варить рис"), cp1251("Соль"), cp1251("РИСОВАЯ каша"), cp1251("Ёжики")};
    EXPECT_EQ(utf8(filterSecretTitles(titles, cp1251("рис"))), (Texts{"Как варить рис", "РИСОВАЯ каша"}));
    EXPECT_EQ(filterSecretTitles(titles, cp1251("РИС")), filterSecretTitles(titles, cp1251("рис")));
    // In CP1251 Ё and ё lie outside the run of the other Russian letters, so their case folding is
    // checked separately.
    EXPECT_EQ(utf8(filterSecretTitles(titles, cp1251("ёж"))), (Texts{"Ёжики"}));
    EXPECT_TRUE(filterSecretTitles(titles, "").empty());
}

// The draw is 1 + random(limit): a fake answer of k picks record k + 1.
TEST_F(Secrets, RandomPickStaysWithinTheBoundAndTheFile) {
    writeRecords(app, 10);
    // A short file: every draw shows a tip (the bound alone would leave 11..19 empty).
    for (int answer : {0, 9, 10, 18}) {
        fake.randomAnswers = {answer};
        auto s = PickRandomSecret(app.path(), kStartupSecretBound, fake.platform());
        ASSERT_TRUE(s) << answer;
        // Draws past the end wrap round the 10 records: answer 9 is draw 10 and picks record 10,
        // answer 10 is draw 11 and picks record 1, answer 18 is draw 19 and picks record 9.
        EXPECT_EQ(toUtf8(s->key), "Секрет " + std::to_string(answer % 10 + 1));
    }
    writeRecords(app, 150);
    fake.randomAnswers = {98};
    EXPECT_EQ(toUtf8(PickRandomSecret(app.path(), kWaitWindowSecretBound, fake.platform())->key),
              "Секрет 99");
    // With 150 records the file no longer limits the pick, so going from 99 back to 1 comes from
    // the bound. The start-up bound does the same at answer 19.
    fake.randomAnswers = {99};
    EXPECT_EQ(toUtf8(PickRandomSecret(app.path(), kWaitWindowSecretBound, fake.platform())->key), "Секрет 1");
    fake.randomAnswers = {19};
    auto s = PickRandomSecret(app.path(), kStartupSecretBound, fake.platform());
    EXPECT_EQ(toUtf8(s->key), "Секрет 1");
    EXPECT_EQ(utf8(s->lines), (Texts{"текст 1"}));
    // Only a preamble and a closing marker means no records, so there is nothing to pick and no
    // message either.
    app.lines("db/secret.db", {"только вступление", "####"});
    EXPECT_FALSE(PickRandomSecret(app.path(), kStartupSecretBound, fake.platform()));
    EXPECT_TRUE(fake.messages.empty());
}
