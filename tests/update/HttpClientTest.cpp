// The libcurl client against the tests' update server and Debian's tinyproxy on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>

#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "update/CurlHttpClient.h"
#include "update/SleepLoop.h"
#include "update/UpdateFiles.h"
#include "update/UpdateSession.h"
#include "update/UpdateTestKit.h"

namespace snedar::test {
namespace {

using update::CurlHttpClient;
using update::SleepLoop;

// Runs the real CurlHttpClient against a test server on this machine and checks how requests end:
// outcome, error kind, status, body, cookie and the events on the way. Recorder turns the client's
// callbacks into a list of names. The Served fixture shares one folder and one server among its
// tests but gives each test a new loop and client, so a limit set by one test does not reach the
// next. Most tests go through get(); those that need a sink fill in an HttpRequest themselves. The
// last one hands the same client to an UpdateSession to probe two servers.
class Recorder : public update::HttpEvents {
public:
    std::vector<std::string> seen;
    std::function<void()> onEvent;
    void note(const std::string& s) {
        // A name equal to the last one stored is dropped. A body that arrives in several packets
        // thus gives one "recvd", and the expected lists do not depend on how the transfer was
        // split. A name that comes back after a different one is stored again.
        if (seen.empty() || seen.back() != s)
            seen.push_back(s);
        // Runs after the name is stored, and for repeated events too, so a handler can read
        // seen.back() as the event now being reported.
        if (onEvent)
            onEvent();
    }
    void onConnect() override { note("connect"); }
    void onConnectionFailed() override { note("connection failed"); }
    void onDisconnect() override { note("disconnect"); }
    void onInvalidHost() override { note("invalid host"); }
    void onStatus(const std::string&, int status) override { note("status " + std::to_string(status)); }
    void onPacketRecvd(std::int64_t, std::int64_t) override { note("recvd"); }
    void onPacketSent(std::int64_t, std::int64_t) override { note("sent"); }
    void onSuccess() override { note("success"); }
    void onFailure() override { note("failure"); }
};

class Served : public ::testing::Test {
protected:
    // Builds the folder and server once for the suite. The files are written before the server
    // starts, and the tests below only read them.
    static void SetUpTestSuite() {
        s_root = new AppFolderBuilder;
        s_root->bytes("snedup/message.inf", "hello\r\n");
        s_root->bytes("snedup/sorry.inf", "sorry\r\n");
        // The name on disk is in Windows-1251 bytes, the same bytes that a percent-encoded address
        // asks for.
        s_root->bytes("snedup/" + cp1251("супы.txt"), "soup\r\n");
        std::string big;
        // Appends "0\r\n", "1\r\n" and so on until the text is at least 3000000 bytes long. As the
        // numbers run on, a lost, doubled or swapped piece shows up when the text is compared.
        for (int i = 0; big.size() < 3000000; ++i)
            big += std::to_string(i) + "\r\n";
        s_root->bytes("snedup/big.txt", big);
        s_server = new TestServer(s_root->path());
    }
    static void TearDownTestSuite() {
        // The server goes first because it serves files out of the folder that s_root owns.
        delete s_server;
        delete s_root;
    }
    // Sends a plain request through the fixture's client. By default no events are recorded and
    // the proxy is empty, which means a direct connection.
    HttpReply get(const std::string& url, Recorder* events = nullptr, update::HttpProxy proxy = {}) {
        HttpRequest request;
        request.url = url;
        request.proxy = proxy;
        return http.get(request, events);
    }
    static AppFolderBuilder* s_root;
    static TestServer* s_server;
    // Must stay above http: members are constructed in the order they are declared, and http is
    // built from loop.
    SleepLoop loop;
    CurlHttpClient http{loop};
};
AppFolderBuilder* Served::s_root = nullptr;
TestServer* Served::s_server = nullptr;

TEST_F(Served, RepliesAndHowTheyEnd) {
    struct Case {
        const char* path;
        HttpOutcome outcome;
        HttpError error;
        int status;
        const char* body;
        const char* cookie;
    };
    // A 404 is a complete reply: it ends as Failed, with no error kind and its page kept as the
    // body. A refused redirect or a body cut short is an Error with an empty body, yet the status
    // last received stays, 302 or 200. The cookie is part of the path in percent form:
    // id%3D5%3B%20path%3D%2F comes back as "id=5; path=/".
    const Case cases[] = {
        {"/snedup/message.inf", HttpOutcome::Ok, HttpError::None, 200, "hello\r\n", ""},
        {"/snedup/none.inf", HttpOutcome::Failed, HttpError::None, 404, "<html>Not Found</html>", ""},
        {"/cookie/id%3D5%3B%20path%3D%2F/snedup/message.inf", HttpOutcome::Ok, HttpError::None, 200,
         "hello\r\n", "id=5; path=/"},
        {"/redirect/snedup/message.inf", HttpOutcome::Ok, HttpError::None, 200, "hello\r\n", ""},
        {"/redirect-to/file/etc/hostname", HttpOutcome::Error, HttpError::Other, 302, "", ""},
        {"/redirect-to/ftp/snedup/message.inf", HttpOutcome::Error, HttpError::Other, 302, "", ""},
        {"/cut/snedup/message.inf", HttpOutcome::Error, HttpError::Other, 200, "", ""},
        {"/empty/snedup/message.inf", HttpOutcome::Ok, HttpError::None, 200, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpReply r = get(s_server->base(c.path));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.cookie, c.cookie);
        // Only an Error must explain itself in words. For a 404 the status already tells what
        // happened.
        if (c.outcome == HttpOutcome::Error) {
            EXPECT_FALSE(r.errorText.empty());
        }
    }
}

TEST_F(Served, EventsOfAGetInOrder) {
    Recorder ok, missing, refused;
    get(s_server->base("/snedup/message.inf"), &ok);
    // "success" comes after "disconnect", so the verdict is the last event a listener gets.
    EXPECT_EQ(ok.seen,
              (std::vector<std::string>{"connect", "sent", "status 200", "recvd", "disconnect", "success"}));
    get(s_server->base("/snedup/none.inf"), &missing);
    EXPECT_EQ(missing.seen.back(), "failure");
    EXPECT_NE(std::find(missing.seen.begin(), missing.seen.end(), "status 404"), missing.seen.end());
    // No server was started on this port, so the connection itself fails and there is no status to
    // report.
    HttpReply r = get("http://127.0.0.1:" + std::to_string(freePort()) + "/snedup/message.inf", &refused);
    EXPECT_EQ(r.error, HttpError::ConnectionFailed);
    // Without a connection there is neither "connect" nor "disconnect", but the closing "failure"
    // still comes, so a listener can rely on a final verdict here too.
    EXPECT_EQ(refused.seen, (std::vector<std::string>{"connection failed", "failure"}));
}

TEST_F(Served, StalledServerAbortAndOneRequestAtATime) {
    http.setStallSeconds(1);
    HttpReply stalled = get(s_server->base("/stall/snedup/message.inf"));
    EXPECT_EQ(stalled.error, HttpError::Stalled);
    EXPECT_TRUE(stalled.body.empty());

    // Raised from 1 so that the stall limit does not end the next request before abort() does; the
    // error would then be Stalled and not Aborted.
    http.setStallSeconds(30);
    Recorder events;
    HttpReply second;
    events.onEvent = [&] {
        // This runs inside the first get(), while its transfer is still open. The second request
        // has to be made before abort(), or Busy would not be tested against a running transfer.
        if (events.seen.back() == "status 200") {
            HttpRequest request;
            request.url = s_server->base("/snedup/message.inf");
            // A nested call on the same client must come back with Busy and leave the outer
            // transfer alone. The outer one then ends as Aborted, not as a mix of the two.
            second = http.get(request, nullptr);
            http.abort();
        }
    };
    HttpReply aborted = get(s_server->base("/stall/snedup/message.inf"), &events);
    EXPECT_EQ(second.error, HttpError::Busy);
    EXPECT_EQ(aborted.error, HttpError::Aborted);
    EXPECT_TRUE(aborted.body.empty());
    EXPECT_EQ(get(s_server->base("/snedup/message.inf")).outcome, HttpOutcome::Ok); // usable again
}

TEST_F(Served, BodyLargerThanAllowed) {
    // The file holds "hello\r\n", 7 bytes against the 3 allowed. The part that fitted is not
    // handed out: the body must be empty.
    http.setMaxBodyBytes(3);
    HttpReply r = get(s_server->base("/snedup/message.inf"));
    EXPECT_EQ(r.error, HttpError::TooLarge);
    EXPECT_TRUE(r.body.empty());
}

// Files go to a sink as they arrive: nothing of them is held in the reply.
TEST_F(Served, StreamedBodiesReachTheSinkOnly) {
    const std::string big = readFile(s_root->path() + "/snedup/big.txt");
    std::string got;
    std::size_t pieces = 0;
    HttpRequest request;
    request.url = s_server->base("/snedup/big.txt");
    // Returning true asks for more data. The pieces are joined here because the reply itself keeps
    // no body when a sink is set.
    request.sink = [&](const char* p, std::size_t n) {
        got.append(p, n);
        ++pieces;
        return true;
    };
    HttpReply r = http.get(request, nullptr);
    EXPECT_EQ(r.outcome, HttpOutcome::Ok);
    EXPECT_TRUE(r.body.empty());
    // The reply still counts the bytes that went to the sink, so a caller can tell the size
    // without holding the file.
    EXPECT_EQ(r.received, static_cast<std::int64_t>(big.size()));
    // Compared with == inside EXPECT_TRUE so that a failure does not print two texts of 3 MB, as
    // EXPECT_EQ would.
    EXPECT_TRUE(got == big);
    // More than one call shows that the body was passed on as it came and not gathered first.
    EXPECT_GT(pieces, 1u);

    // An error page is no file: nothing of it goes to the sink.
    got.clear();
    request.url = s_server->base("/snedup/none.inf");
    EXPECT_EQ(http.get(request, nullptr).outcome, HttpOutcome::Failed);
    EXPECT_TRUE(got.empty());

    // A sink that cannot write, and a file past the streamed limit, end the transfer.
    request.url = s_server->base("/snedup/big.txt");
    request.sink = [](const char*, std::size_t) { return false; };
    EXPECT_EQ(http.get(request, nullptr).error, HttpError::WriteFailed);
    // A separate limit from setMaxBodyBytes(), which the test above uses for bodies held in
    // memory.
    http.setMaxStreamedBytes(100000);
    std::int64_t sunk = 0;
    request.sink = [&](const char*, std::size_t n) {
        sunk += static_cast<std::int64_t>(n);
        return true;
    };
    EXPECT_EQ(http.get(request, nullptr).error, HttpError::TooLarge);
    // The limit holds for what the sink was given, not just for the verdict: of about 3000000
    // bytes at most 100000 may have been written.
    EXPECT_LE(sunk, 100000);
}

// A server that sends, but below the floor rate, is given up after the floor time.
TEST_F(Served, ATransferBelowTheFloorRateFails) {
    http.setFloorRate(200 * 1024, 1);
    const auto start = std::chrono::steady_clock::now();
    HttpReply r = get(s_server->base("/rate/4/snedup/big.txt"));
    EXPECT_EQ(r.error, HttpError::TooSlow);
    // A loose bound: it shows that the client gave up and did not wait for the 3 MB to trickle in.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST_F(Served, Windows1251NamesArePercentEncoded) {
    // updateAddress() adds the snedup folder and encodes the name byte by byte. In Windows-1251
    // the four letters are F1 F3 EF FB, so they become %F1%F3%EF%FB, half the length that their
    // UTF-8 form would take.
    HttpReply r = get(update::updateAddress(s_server->base(), cp1251("супы.txt")));
    EXPECT_EQ(r.body, "soup\r\n");
    EXPECT_EQ(s_server->log().back().substr(0, 26), "/snedup/%F1%F3%EF%FB.txt\t");
}

TEST_F(Served, RequestsGoThroughTheProxyWhenAsked) {
    AppFolderBuilder dir;
    TestProxy proxy(dir.path());
    HttpReply r = get(s_server->base("/snedup/message.inf"), nullptr, {"127.0.0.1", proxy.port()});
    EXPECT_EQ(r.body, "hello\r\n");
    // The body would be the same without a proxy. The server's log entry is what shows which way
    // the request came.
    EXPECT_NE(s_server->log().back().find("tinyproxy"), std::string::npos) << s_server->log().back();
    // Without the proxy box the environment's proxy is not used either.
    ::setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(proxy.port())).c_str(), 1);
    // libcurl by itself takes a proxy from http_proxy, so the client has to switch that off when
    // the request names none.
    r = get(s_server->base("/snedup/message.inf"));
    ::unsetenv("http_proxy");
    EXPECT_EQ(r.body, "hello\r\n");
    EXPECT_EQ(s_server->log().back().find("tinyproxy"), std::string::npos);
}

TEST_F(Served, ProbeCutsOffAStalledServerAndGoesOn) {
    AppFolderBuilder app;
    // The stalling server is listed first, so the second one gets its time only if the probe gives
    // up on the first and moves on.
    app.lines("db/savable.inf", {s_server->base("/stall"), s_server->base()});
    FakePlatform platform;
    RecordingView view;
    update::UpdateSession session(app.path(), platform.platform(), http, loop, view);
    session.probeServers();
    ASSERT_EQ(session.timeList().size(), 2u);
    // A server that was cut off keeps its place in the list with an empty time, so positions in
    // the time list and the probe list still match.
    EXPECT_EQ(session.timeList()[0], "");
    EXPECT_FALSE(session.timeList()[1].empty());
    EXPECT_EQ(session.currentServer(), s_server->base());
}

} // namespace
} // namespace snedar::test
