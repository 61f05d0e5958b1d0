// The server list, the password field, the exchange file arithmetic and the outbound files.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp1251.h"
#include "common/TextFile.h"
#include "exchange/DecodeField.h"
#include "exchange/ExchangeFile.h"
#include "exchange/Outbound.h"
#include "exchange/ServerList.h"
#include "support/AppFolderBuilder.h"
#include "support/DiskFull.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

// A name for the test, the field as it is stored, and the text it must give. The stored form has
// three decimal digits for each character.
struct DecodeCase {
    const char* name;
    std::string encoded;
    std::string utf8;
};

class DecodeFieldCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeFieldCases, Decodes) {
    EXPECT_EQ(toUtf8(DecodeField(GetParam().encoded)), GetParam().utf8);
}

// A group is a position in the character table, counted from 1: "001" is the blank and "066067"
// gives a and b. Groups that name no position from 1 to 161 are skipped and the rest is still
// read, so "000066162999" leaves only the a of 066.
INSTANTIATE_TEST_SUITE_P(Groups, DecodeFieldCases,
                         ::testing::Values(DecodeCase{"Empty", "", ""},
                                           DecodeCase{"BlankIsFirst", "001", " "},
                                           DecodeCase{"Ascii", "066067", "ab"},
                                           DecodeCase{"Cyrillic", "096159", "Ая"},
                                           DecodeCase{"YoAtTheEnd", "160161", "Ёё"},
                                           DecodeCase{"TrailingPartialGroupIgnored", "06603", "a"},
                                           DecodeCase{"PositionsOutsideTheTableIgnored", "000066162999", "a"},
                                           DecodeCase{"NonDigitGroupIgnored", "0a1066", "a"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DecodeField, EncodeIsItsInverseAndRefusesWhatTheTableLacks) {
    const std::string table = fieldCharacterTable();
    ASSERT_EQ(table.size(), 161u);
    auto encoded = EncodeField(table);
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->size(), 3 * table.size());
    EXPECT_EQ(DecodeField(*encoded), table);
    // Nine characters give nine groups: 111 for П, 128 for а, and at the end 001 for the blank,
    // 018 for 1 and 002 for the exclamation mark.
    EXPECT_EQ(EncodeField(cp1251("Пароль 1!")).value(), "111128144142139156001018002");
    // A tab and the sign № are not in the table. The whole text is then refused, since a password
    // with a character left out would be a different password.
    EXPECT_FALSE(EncodeField("tab\there"));
    EXPECT_FALSE(EncodeField(cp1251("№5")));
}

TEST(LoadSlist, RecordsOfFiveLinesAShortLastRecordAndAMissingFile) {
    AppFolderBuilder app;
    FakePlatform fake;
    EXPECT_FALSE(LoadSlist(app.path()).found);
    // Even without a file there is a row, so code that takes the first row has one to take.
    ASSERT_EQ(LoadSlist(app.path()).rows.size(), 1u) << "one empty row";
    EXPECT_TRUE(LoadSlist(app.path()).rows[0].name.empty());

    // Seven lines make one full record of name, country, comment, user and password, and a second
    // that ends after its country. The password is stored encoded and comes back as "ab".
    app.lines("db/server_r.inf", {"ftp.one", "Россия", "первый", "anna", "066067", "127.0.0.1:2121", "Дом"});
    auto list = LoadSlist(app.path());
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(toUtf8(list.rows[0].country), "Россия");
    EXPECT_EQ(list.rows[0].user, "anna");
    EXPECT_EQ(list.rows[0].password, "ab");
    EXPECT_EQ(list.rows[1].name, "127.0.0.1:2121");
    EXPECT_EQ(toUtf8(list.rows[1].country), "Дом");
    EXPECT_TRUE(list.rows[1].comment.empty() && list.rows[1].user.empty() && list.rows[1].password.empty());
}

TEST(SplitHostPort, PortOnlyWhenTheNameEndsInOne) {
    // A port that is empty, not a number or above 65535 leaves the whole text as the host, with
    // port 21. "::1" also stays whole, though it ends in a colon and a digit.
    struct C {
        const char* in;
        const char* host;
        int port;
    } cases[] = {{"ftp.example", "ftp.example", 21},
                 {"127.0.0.1:2121", "127.0.0.1", 2121},
                 {"host:", "host:", 21},
                 {"host:99999", "host:99999", 21},
                 {"host:x1", "host:x1", 21},
                 {"::1", "::1", 21}};
    for (const auto& c : cases) {
        auto hp = splitHostPort(c.in);
        EXPECT_EQ(hp.host, c.host) << c.in;
        EXPECT_EQ(hp.port, c.port) << c.in;
    }
}

TEST(ExchangeFile, IntegersDatesAndWhatMayStandAsAnExchangeFile) {
    EXPECT_EQ(exchangeInteger(" -12 ").value(), -12);
    EXPECT_EQ(exchangeInteger("+7").value(), 7);
    // The last of these would fit in a signed 64-bit integer and is refused all the same.
    for (const char* bad : {"", "-", "1.5", "12a", "0x10", "1234567890123456789"})
        EXPECT_FALSE(exchangeInteger(bad)) << bad;

    // As text "15.01.2001" would sort after "01.02.2001"; the parsed values compare as days. They
    // also count on without a gap, so the day after 29.02.2024 is one more.
    EXPECT_LT(*parseExchangeDate("15.01.2001"), *parseExchangeDate("01.02.2001"));
    EXPECT_EQ(*parseExchangeDate("1.2.01"), *parseExchangeDate("01.02.2001"));
    EXPECT_EQ(*parseExchangeDate("29.02.2024") + 1, *parseExchangeDate("01.03.2024"));
    for (const char* bad : {"", "29.02.2023", "32.01.2001", "01.13.2001", "01/02/2001", "1.2.200", "вчера"})
        EXPECT_FALSE(parseExchangeDate(bad)) << bad;

    EXPECT_TRUE(isExchangeContent("4\r\n1\r\n01.02.2024\r\n"));
    EXPECT_TRUE(isExchangeContent("")) << "an empty server file is no total yet";
    EXPECT_TRUE(isExchangeContent("12\r\n")) << "missing lines give empty cells";
    EXPECT_FALSE(isExchangeContent("<html>\r\n1\r\n"));
    EXPECT_FALSE(isExchangeContent("4\r\nмного\r\n"));
    // The first three lines are in order here; the size alone is the reason to refuse.
    EXPECT_FALSE(isExchangeContent("4\r\n1\r\n" + std::string(kMaxExchangeFile, 'x')));
    // The length is given because the zero byte would otherwise end the string after the 4.
    EXPECT_FALSE(isExchangeContent(std::string("4\0\r\n", 4)));
}

// The members are set up in the order they are declared, and folder needs the path from app, so
// app has to come first.
class Outbound : public ::testing::Test {
protected:
    AppFolderBuilder app;
    HostFolder folder{app.path() + "/server/s"};
    std::time_t day = 1706745600; // 01.02.2024 (UTC)

    void SetUp() override {
        for (auto d : {folder.inbound(), folder.outbound(), folder.oldbound()})
            std::filesystem::create_directories(d);
    }
    std::vector<std::string> outbound(const std::string& name) {
        return app.readLines("server/s/outbound/" + name);
    }
};

TEST_F(Outbound, FirstSendingIsWholeAChangeIsItsDifferenceAndNoChangeNothing) {
    app.lines("useroz.inf",
              {"####", "Борщ", "4", "Оценка от 01.02.2024", "####", "Уха", "5", "####", "Щи", "3"});
    // Уха was sent as 3 and is now 5, Щи was sent as 3 and still is, and Борщ has no copy in
    // oldbound: a change, no change and a first sending.
    app.lines("server/s/oldbound/Уха", {"3", "1", "01.01.2024"});
    app.lines("server/s/oldbound/Щи", {"3", "1", "01.01.2024"});
    app.lines("server/s/outbound/Старое", {"1", "1", "01.01.2000"});
    auto plan = PrepareOutbound(app.path(), folder, day);
    ASSERT_TRUE(plan.ok);
    const std::string date = shortDate(day);
    EXPECT_EQ(outbound("Борщ"), (std::vector<std::string>{"4", "1", date}));
    EXPECT_EQ(outbound("Уха"), (std::vector<std::string>{"2", "0", date}))
        << "5 sent over 3 sends the change, and no new vote";
    EXPECT_FALSE(app.exists("server/s/outbound/Щи")) << "unchanged: nothing to send";
    EXPECT_FALSE(app.exists("server/s/outbound/Старое")) << "outbound is rebuilt";
    // Nothing counts as sent until the server has taken it.
    EXPECT_EQ(app.readLines("server/s/oldbound/Уха")[0], "3");
    EXPECT_FALSE(app.exists("server/s/oldbound/Борщ"));
    ASSERT_TRUE(recordSent(folder, plan, "Уха"));
    // The copy holds the full score with its vote, not the difference 2 and 0 that went out,
    // because the next difference is taken from it.
    EXPECT_EQ(app.readLines("server/s/oldbound/Уха"), (std::vector<std::string>{"5", "1", date}));
}

// An upload that failed puts the earlier copy back; where that cannot be
// written, the copy goes, so the rating is not taken as sent.
TEST_F(Outbound, AnUndoThatCannotWriteLeavesTheRatingToBeSentAgain) {
    app.lines("useroz.inf", {"####", "Уха", "5"});
    app.lines("server/s/oldbound/Уха", {"3", "1", "01.01.2024"});
    auto plan = PrepareOutbound(app.path(), folder, day);
    ASSERT_TRUE(plan.ok);
    std::optional<std::vector<std::string>> previous;
    // previous receives the copy that recordSent() replaces; undoSent() needs it to put things
    // back.
    ASSERT_TRUE(recordSent(folder, plan, "Уха", &previous));
    ASSERT_TRUE(previous);
    EXPECT_TRUE(undoSent(folder, "Уха", previous));
    EXPECT_EQ(app.readLines("server/s/oldbound/Уха")[0], "3");

    ASSERT_TRUE(recordSent(folder, plan, "Уха", &previous));
    // Starts as true so that the check below passes only if undoSent() itself reports the failure.
    bool undone = true;
    {
        // The disk is full only inside this block, because PrepareOutbound() has to write its
        // files again afterwards.
        snedar::test::DiskFull full;
        undone = undoSent(folder, "Уха", previous);
    }
    EXPECT_FALSE(undone);
    EXPECT_FALSE(app.exists("server/s/oldbound/Уха"));
    EXPECT_TRUE(PrepareOutbound(app.path(), folder, day).ok);
    // With the copy gone the rating counts as never sent. Had the 5 stayed there, it would equal
    // the user's score and nothing would go out.
    EXPECT_TRUE(app.exists("server/s/outbound/Уха")) << "sent again next time";
}

TEST_F(Outbound, TitlesThatCannotBeFileNamesAndScoresThatAreNoNumbersAreLeftOut) {
    // The score line after a refused title is read as an ordinary line: here it opens a group.
    app.lines("useroz.inf",
              {"####", "a/b", "####", "Каша", "2", "####", "..", "5", "####", "Суп", "отлично"});
    auto plan = PrepareOutbound(app.path(), folder, day);
    ASSERT_TRUE(plan.ok);
    EXPECT_EQ(outbound("Каша")[0], "2");
    // Of the four titles only Каша may leave a file: two are no file names, and the score of Суп
    // is no number.
    std::size_t count = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.outbound()))
        ++count;
    EXPECT_EQ(count, 1u);
    // The slash in "a/b" must not be taken as a folder to make.
    EXPECT_FALSE(std::filesystem::exists(app.path() + "/server/s/a"));
}

TEST_F(Outbound, NoRatingsStoreMeansNothingToSend) {
    // The folders are there but useroz.inf is not, and the plan itself says so.
    EXPECT_FALSE(PrepareOutbound(app.path(), folder, day).ok);
}
