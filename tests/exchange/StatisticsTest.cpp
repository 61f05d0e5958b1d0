// Moving received files, building the statistics table and its orders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/Cp1251.h"
#include "exchange/Statistics.h"
#include "exchange/Szdd.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

// Only the title is converted to CP1251; the other cells are stored as given. Cell order is title,
// date, score, votes, server, which differs from the score, votes, date order of the lines in a
// ratings file.
StatRow row(const std::string& title, const std::string& date, const std::string& score,
            const std::string& votes, const std::string& server = "s") {
    return StatRow{{cp1251(title), date, score, votes, server}};
}

std::vector<std::string> titles(const std::vector<StatRow>& rows) {
    std::vector<std::string> t;
    for (const auto& r : rows)
        t.push_back(toUtf8(r.title()));
    return t;
}

using V = std::vector<std::string>;

// Collects the standard output of a shell command until end of file. A failed popen gives an empty
// string and the exit status is dropped, so a caller has to judge success by the text.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

} // namespace

// One table entry: order rearranges the rows in place and may also remove some, which shows up as
// titles missing from expected.
struct OrderCase {
    const char* name;
    void (*order)(std::vector<StatRow>&);
    std::vector<StatRow> rows;
    V expected;
};

class StatOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(StatOrders, Orders) {
    // A copy, because the parameter is const and the order function edits its argument.
    auto rows = GetParam().rows;
    GetParam().order(rows);
    EXPECT_EQ(titles(rows), GetParam().expected);
}

// The expected lists separate two outcomes: a row whose deciding cell is empty is dropped, while
// one whose value is unusable goes to the end in arrival order. For BallStat, "none" with an empty
// score vanishes but "abc", "0" and "-3" stay. MaxStat drops a row for empty votes yet keeps one
// with an empty score. It sorts by score divided by votes: 7/2 = 3.5 comes before 10/4 = 2.5, the
// reverse of the order by score.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatOrders,
    ::testing::Values(OrderCase{"DateNewestFirstTiesKeepTheirOrder",
                                OutofDateStat,
                                {row("a", "01.02.2001", "1", "1"), row("b", "15.01.2001", "1", "1"),
                                 row("c", "01.02.2001", "1", "1")},
                                V{"a", "c", "b"}},
                      OrderCase{"RowWithoutDateLeavesTheDateOrder",
                                OutofDateStat,
                                {row("a", "", "7", "2"), row("b", "01.01.2002", "1", "1")},
                                V{"b"}},
                      OrderCase{"DatesAtTheFloorOrNoDatesGoLastInTheirOrder",
                                OutofDateStat,
                                {row("old", "01.01.1880", "1", "1"), row("x", "вчера", "1", "1"),
                                 row("new", "02.01.1880", "1", "1")},
                                V{"new", "old", "x"}},
                      OrderCase{"AverageHighestFirst",
                                MaxStat,
                                {row("ten", "", "10", "4"), row("seven", "", "7", "2")},
                                V{"seven", "ten"}},
                      OrderCase{"ScoreHighestFirst",
                                BallStat,
                                {row("seven", "", "7", "2"), row("ten", "", "10", "4")},
                                V{"ten", "seven"}},
                      OrderCase{"ScoresAtOrBelowZeroAndTextGoLast",
                                BallStat,
                                {row("neg", "", "-3", "1"), row("zero", "", "0", "1"),
                                 row("one", "", "1", "1"), row("txt", "", "abc", "1"),
                                 row("none", "", "", "1")},
                                V{"one", "neg", "zero", "txt"}},
                      OrderCase{"VotesTiesKeepTheirOrder",
                                GolStat,
                                {row("a", "", "1", "2"), row("b", "", "1", "3"), row("c", "", "1", "2")},
                                V{"b", "a", "c"}},
                      OrderCase{"AverageWithNoVotesOrNoScoreGoesLast",
                                MaxStat,
                                {row("novotes", "", "5", "0"), row("noscore", "", "", "2"),
                                 row("ok", "", "1", "2"), row("nocell", "", "5", "")},
                                V{"ok", "novotes", "noscore"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(StatOrders, ChoosingArrivalGivesTheBuiltOrderBack) {
    std::vector<StatRow> arrival = {row("a", "", "1", "1"), row("b", "", "5", "1"), row("c", "", "", "")};
    auto shown = arrival;
    // Row c has no score and is dropped from shown, so going back to arrival order has to refill
    // from the arrival list; sorting shown again could not restore it.
    applyStatOrder(shown, arrival, StatOrder::Score);
    EXPECT_EQ(titles(shown), (V{"b", "a"}));
    applyStatOrder(shown, arrival, StatOrder::Arrival);
    EXPECT_EQ(titles(shown), (V{"a", "b", "c"})) << "a row dropped by an order is listed again";
}

// The same title on two servers stays two rows, giving three in all. The inbound folder, the dot
// file, the oldbound folder and the plain file stray must add none.
TEST(Statistics, TwoServersGiveOneRowEachInAlphabeticalOrderIgnoringCase) {
    AppFolderBuilder app;
    FakePlatform fake;
    app.lines("server/one/Борщ", {"9", "3", "01.02.2001"})
        .lines("server/one/аджика", {"4", "1"})
        .lines("server/one/inbound/.keep", {})
        .lines("server/one/.hidden", {"1", "1", "01.01.2001"})
        .lines("server/two/Борщ", {"5", "1", "02.02.2002"})
        .bytes("server/stray", "x");
    std::filesystem::create_directories(app.path() + "/server/one/oldbound");
    auto servers = StartStatObrab(app.path(), fake.platform());
    ASSERT_EQ(servers.size(), 3u);
    auto rows = OutStatistica(app.path(), servers);
    ASSERT_EQ(rows.size(), 3u);
    // Grouping by server checks the order of titles within each server without fixing the order
    // between servers. Ignoring case matters here: by CP1251 byte value the capital Б would come
    // before the small а.
    std::map<std::string, std::vector<std::string>> byServer;
    for (const auto& r : rows) {
        byServer[r.cells[kStatServer]].push_back(toUtf8(r.title()));
        if (toUtf8(r.title()) == "аджика") {
            // The source has just two lines, score 4 and votes 1, so the date cell is empty and
            // not shifted.
            EXPECT_EQ(r.cells, (std::array<std::string, 5>{cp1251("аджика"), "", "4", "1", "one"}));
        }
    }
    EXPECT_EQ(byServer["one"], (V{"аджика", "Борщ"}));
    EXPECT_EQ(byServer["two"], (V{"Борщ"}));
    EXPECT_TRUE(OutStatistica(app.path(), {}).empty());
    EXPECT_TRUE(serverFolderList(app.path() + "/none").empty());
    EXPECT_TRUE(fake.messages.empty());
}

TEST(Statistics, ReceivedFilesReplaceTheCopiesAndSzddIsExpanded) {
    AppFolderBuilder app;
    FakePlatform fake;
    const std::string plain = "7\r\n2\r\n01.02.2001\r\n";
    // 300 records of 18 bytes make 5400 bytes, more than the 4096-byte window of SZDD, so
    // expansion has to wrap around it.
    std::string big;
    for (int i = 0; i < 300; ++i)
        big += "1\r\n1\r\n01.01.2001\r\n";
    app.bytes("server/s/Щи", "1\r\n1\r\n01.01.1999\r\n")
        .bytes("server/s/inbound/Щи", plain)
        .bytes("source", big);
    // The compressed input comes from Microsoft's own tool format as Debian's mscompress writes it.
    ASSERT_EQ(std::system(("mscompress " + app.file("source") + " >/dev/null 2>&1").c_str()), 0);
    // The compressed file gets a plain name, so only its content can tell that it needs expanding.
    // The inbound folder exists already because Щи was put there, and Уха has no earlier copy to
    // replace.
    std::filesystem::rename(app.file("source_"), app.path() + "/server/s/inbound/Уха");
    // A second, independent expander supplies the reference; if it is not installed, run() returns
    // an empty string and the assertion below stops the test.
    const std::string reference = run("msexpand < " + app.path() + "/server/s/inbound/Уха");
    ASSERT_EQ(reference, big) << "msexpand reads the input back";

    StartStatObrab(app.path(), fake.platform());
    EXPECT_EQ(app.read("server/s/Щи"), plain);
    EXPECT_EQ(app.read("server/s/Уха"), reference);
    EXPECT_FALSE(app.exists("server/s/inbound/Щи"));
    EXPECT_FALSE(app.exists("server/s/inbound/Уха"));
    EXPECT_TRUE(fake.messages.empty());
}

TEST(Statistics, AnInboundFileThatCannotBeExpandedKeepsItAndThePreviousCopyAndSaysSo) {
    AppFolderBuilder app;
    FakePlatform fake;
    // The explicit length of 14 is needed because the literal contains zero bytes, where
    // construction from a plain C string would stop.
    const std::string damaged = std::string("SZDD\x88\xF0\x27\x33\x41\x00\xFF\xFF\x00\x00", 14) + "garbage";
    app.bytes("server/s/Уха", "3\r\n1\r\n01.01.2001\r\n").bytes("server/s/inbound/Уха", damaged);
    StartStatObrab(app.path(), fake.platform());
    // The failed file must stay byte for byte, the older copy must survive, and exactly one
    // message must name the server folder and file.
    EXPECT_EQ(app.read("server/s/inbound/Уха"), damaged);
    EXPECT_EQ(app.read("server/s/Уха"), "3\r\n1\r\n01.01.2001\r\n");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messageTexts()[0].find("s/inbound/Уха"), std::string::npos);
}

TEST(ExpandFile, CopiesOtherFilesUnchangedAndReplacesTheDestination) {
    AppFolderBuilder app;
    // The text shares its first three letters with the SZDD signature but not the fourth, so a
    // check of fewer bytes would take it for compressed.
    app.bytes("a", "SZD not quite\r\n").bytes("b", "old");
    ASSERT_TRUE(ExpandFile(app.file("a"), app.file("b")).ok);
    EXPECT_EQ(app.read("b"), "SZD not quite\r\n");
    // A missing source must fail without emptying or removing the destination, which still holds
    // the text copied before.
    EXPECT_FALSE(ExpandFile(app.file("missing"), app.file("b")).ok);
    EXPECT_EQ(app.read("b"), "SZD not quite\r\n");
}
