// Choosing the update server by probing, and the server's message.
#include <gtest/gtest.h>

#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "update/UpdateFiles.h"
#include "update/UpdateSession.h"
#include "update/UpdateTestKit.h"

namespace snedar::test {
namespace {

using update::UpdateSession;

// Checks how UpdateSession picks a server by timing a request to each, and how it shows the
// server's message. A ProbeCase row gives the lines of savable.inf and the ticks that each reply
// takes; Probing turns the row into canned FakeHttp replies tied to a FakeTimer, so no real server
// is waited for. The tests after the table cover the limit on probes, a missing or empty server
// list, and the message with its cookie, proxy file and failed replies.
struct ProbeCase {
    const char* name;
    std::vector<std::string> servers; // savable.inf
    std::vector<int> ticks;           // per probed server; -1: cannot be reached
    std::vector<std::string> times;   // the time list
    int chosen;                       // position in the probe list, -1 none
    bool slow;
};

class Probing : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(Probing, ChoosesTheFastestServer) {
    const ProbeCase& c = GetParam();
    AppFolderBuilder app;
    app.lines("db/savable.inf", c.servers);
    FakePlatform platform;
    FakeTimer timer;
    FakeHttp http(&timer);
    RecordingView view;
    std::vector<std::string> probed;
    std::size_t k = 0;
    for (const auto& s : c.servers) {
        if (s.empty())
            continue;
        FakeHttp::Canned r;
        // A tick value of -1 stands for a failed connection, so the reply gets 0 ticks and an
        // error. Its short time must not make it the fastest.
        r.ticks = c.ticks[k] < 0 ? 0 : c.ticks[k];
        if (c.ticks[k] < 0)
            r.error = HttpError::ConnectionFailed;
        // The probe asks for sorry.inf. The reply must be stored under the exact address the
        // session builds, or FakeHttp answers 404 instead.
        http.replies[update::updateAddress(s, "sorry.inf")] = r;
        probed.push_back(s);
        ++k;
    }
    UpdateSession session(app.path(), platform.platform(), http, timer, view);
    ASSERT_TRUE(session.loadServers());
    // Kept because probing must not lose the loaded server: when no probe yields a time, as in
    // EveryProbeCutOff, this one stays current.
    const std::string first = session.currentServer();
    session.probeServers();
    // The timer is set going only when there is something to probe.
    EXPECT_EQ(timer.interval, probed.empty() ? 0 : 5);
    EXPECT_EQ(session.probeList(), probed);
    EXPECT_EQ(session.timeList(), c.times);
    EXPECT_EQ(session.chosenProbe(), c.chosen);
    EXPECT_EQ(session.currentServer(), c.chosen >= 0 ? probed[static_cast<std::size_t>(c.chosen)] : first);
    EXPECT_EQ(view.slowWarning, c.slow);
    // Cut-off and unreachable servers are shown by their empty times alone; no message box may
    // interrupt the probing.
    EXPECT_TRUE(platform.messages.empty());
}

// The rows sit on the edges of the rules. Of two servers with 20 ticks the earlier wins, so a
// later one must be strictly faster. A chosen time of 101 warns and 100 does not. 501 ticks are
// cut off and leave an empty time, while 300 counts but is slow. Without a chosen server there is
// no slow warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, Probing,
    ::testing::Values(
        ProbeCase{"EqualTimesKeepTheEarlier",
                  {"http://a", "http://b", "http://c"},
                  {40, 20, 20},
                  {"40", "20", "20"},
                  1,
                  false},
        ProbeCase{"SlowAbove100", {"http://a"}, {101}, {"101"}, 0, true},
        ProbeCase{"Exactly100IsNotSlow", {"http://a"}, {100}, {"100"}, 0, false},
        ProbeCase{"CutOffAfter500TicksButProbingGoesOn",
                  {"http://a", "http://b"},
                  {600, 300},
                  {"", "300"},
                  1,
                  true},
        ProbeCase{"EveryProbeCutOff", {"http://a", "http://b"}, {501, 900}, {"", ""}, -1, false},
        ProbeCase{"EmptyLinesAreNotProbed", {"", "http://a", "", "http://b"}, {9, 7}, {"9", "7"}, 1, false},
        ProbeCase{"OnlyEmptyLines", {"", ""}, {}, {}, -1, false},
        ProbeCase{"UnreachableServerHasNoTime", {"http://dead", "http://b"}, {-1, 30}, {"", "30"}, 1, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Probe, OnlyTheFirst51LinesAreProbed) {
    AppFolderBuilder app;
    std::vector<std::string> servers;
    for (int i = 0; i < 60; ++i)
        servers.push_back("http://s" + std::to_string(i));
    app.lines("db/savable.inf", servers);
    FakePlatform platform;
    FakeTimer timer;
    FakeHttp http(&timer);
    RecordingView view;
    UpdateSession session(app.path(), platform.platform(), http, timer, view);
    // Called without loadServers() first, so the probe list does not depend on that call.
    session.probeServers();
    // The 60 lines run from s0 to s59. The first 51 are s0 to s50, hence the name checked next.
    EXPECT_EQ(session.probeList().size(), 51u);
    EXPECT_EQ(session.probeList().back(), "http://s50");
    // Every probe got a 404 with no ticks: the first is chosen. A cut-off server may be picked by hand.
    session.chooseServer(7);
    // chooseServer() takes a position in the probe list, and the view is told of the new server as
    // well.
    EXPECT_EQ(session.currentServer(), "http://s7");
    EXPECT_EQ(view.current, "http://s7");
}

TEST(Probe, NoServerList) {
    // A missing savable.inf and an empty one must lead to the same messages.
    for (bool exists : {false, true}) {
        AppFolderBuilder app;
        if (exists)
            app.bytes("db/savable.inf", "");
        FakePlatform platform;
        FakeTimer timer;
        FakeHttp http(&timer);
        RecordingView view;
        UpdateSession session(app.path(), platform.platform(), http, timer, view);
        EXPECT_FALSE(session.loadServers());
        session.probeServers();
        // One message comes from loadServers() and one from probeServers(). Each call reports for
        // itself, in this order.
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messageTexts()[0], "Обновление невозможно:Нет информации о сервере");
        EXPECT_EQ(platform.messageTexts()[1], "Нет информации о доступных серверах");
        EXPECT_EQ(toUtf8(platform.messages[1].caption), "Выполнение режима невозможно");
        EXPECT_TRUE(http.requests.empty());
    }
}

TEST(Message, ShownWithItsCookieAndProxyFileWritten) {
    AppFolderBuilder app;
    app.lines("db/savable.inf", {"http://a", "http://b"});
    FakePlatform platform;
    FakeTimer timer;
    FakeHttp http(&timer);
    RecordingView view;
    FakeHttp::Canned msg;
    // The lines end once in CR LF and once in LF alone. The message shown below has CR LF after
    // both.
    msg.body = cp1251("Новые рецепты\r\nвыходят\nпо средам");
    msg.cookie = "visit=1; path=/";
    http.replies["http://a/snedup/message.inf"] = msg;
    UpdateSession session(app.path(), platform.platform(), http, timer, view);
    ASSERT_TRUE(session.loadServers());
    EXPECT_EQ(view.current, "http://a");
    session.proxy = {"proxy.local", "8080", false};
    session.connectToServer();
    // The host, the port and a 0 for the cleared box. The proxy is saved even when it is not in
    // use, so the user need not type it again.
    EXPECT_EQ(app.read("proxy.inf"), "proxy.local\r\n8080\r\n0\r\n");
    EXPECT_EQ(http.requests.back().proxy.host, ""); // the box is cleared
    EXPECT_EQ(platform.messageTexts(), (std::vector<std::string>{"Cookie:\r\nvisit=1; path=/"}));
    EXPECT_EQ(view.message, "Новые рецепты\r\nвыходят\r\nпо средам");
    EXPECT_TRUE(view.messageFetchedFlag);

    // An error status still shows its body; no reply at all shows nothing.
    RecordingView v2;
    UpdateSession s2(app.path(), platform.platform(), http, timer, v2);
    s2.setCurrentServer("http://b");
    EXPECT_TRUE(s2.fetchMessage());
    EXPECT_EQ(v2.message, "Not Found");
    FakeHttp::Canned dead;
    dead.error = HttpError::InvalidHost;
    http.replies["http://c/snedup/message.inf"] = dead;
    RecordingView v3;
    UpdateSession s3(app.path(), platform.platform(), http, timer, v3);
    s3.setCurrentServer("http://c");
    // With InvalidHost no reply came at all, so the call fails and the view is not told of a
    // message.
    EXPECT_FALSE(s3.fetchMessage());
    EXPECT_FALSE(v3.messageFetchedFlag);
}

} // namespace
} // namespace snedar::test
