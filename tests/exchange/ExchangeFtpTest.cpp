// Receiving and sending against a real FTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "FtpTestServer.h"
#include "common/Cp1251.h"
#include "common/TextFile.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeSteps.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using namespace snedar::test;
using V = std::vector<std::string>;

namespace {

// Keeps each status text and each step change in the order they came, so that a test can ask about
// them after the run. Status texts arrive in Windows-1251 and are stored as UTF-8, to be compared
// with literals in this source.
class RecordingView : public ExchangeView {
public:
    V statuses; // UTF-8
    std::vector<std::pair<ExchangeStep, StepLook>> steps;
    void status(int, const std::string& text) override { statuses.push_back(toUtf8(text)); }
    void step(ExchangeStep s, StepLook l) override { steps.emplace_back(s, l); }
    // The whole text has to match, not a part of it.
    bool saw(const std::string& text) const {
        return std::find(statuses.begin(), statuses.end(), text) != statuses.end();
    }
    // A step may be drawn several times, and the latest look counts. A step that was never drawn
    // gives Idle.
    StepLook last(ExchangeStep s) const {
        StepLook l = StepLook::Idle;
        for (const auto& [st, look] : steps)
            if (st == s)
                l = look;
        return l;
    }
};

// Binary, so that CR LF reaches the comparison unchanged. A file that cannot be opened gives an
// empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}
// The stream is a temporary and closes at the end of the statement, so the bytes are in the file
// before the server is asked for it. An existing file is replaced.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One user of the program: an application folder and a session on the server.
struct User {
    // The client and the session hold plain pointers to the view, and the session one to the
    // client, so a User has to stay where it was built. Members are destroyed from the last to the
    // first, which ends the client before the view it reports to.
    AppFolderBuilder app;
    FakePlatform fake;
    RecordingView view;
    std::unique_ptr<FtpClient> ftp;
    ExchangeSession session;

    User(const FtpTestServer& server, const std::string& login = "reader",
         const std::string& password = "secret") {
        ftp = makeCurlFtpClient(fake.platform(), &view);
        session.appFolder = app.path();
        // The address with its port serves as the server's name, and folder() below shows that the
        // same text names the local folder. Login and password go in as Windows-1251, as the
        // program keeps them.
        session.server = RatingServer{server.address(), "", "", cp1251(login), cp1251(password)};
        session.platform = fake.platform();
        session.view = &view;
        session.ftp = ftp.get();
        // A fixed time, so the date written into the exchange files does not depend on the day of
        // the run.
        session.now = 1706745600;
    }
    std::string folder() const { return app.path() + "/server/" + session.server.name; }
    void rate(const V& records) { app.lines("useroz.inf", records); }
};

// Drops what the client library sends on its own to find its folder, open data connections and
// leave, so the expected lists hold only the steps the exchange itself decides on.
V withoutClientBookkeeping(const V& commands) {
    V out;
    for (const auto& c : commands) {
        if (c != "PWD" && c != "EPSV" && c != "PASV" && c != "QUIT")
            out.push_back(c);
    }
    return out;
}

} // namespace

TEST(Receive, WalksToReitingFetchesEveryNameAndSkipsDotsAndWhatIsAlreadyThere) {
    FtpTestServer server({.dots = true});
    writeFile(server.reiting("Борщ"), "9\r\n3\r\n01.02.2024\r\n");
    writeFile(server.reiting("Уха"), "4\r\n1\r\n02.02.2024\r\n");
    writeFile(server.reiting("Щи"), "5\r\n1\r\n03.02.2024\r\n");
    // This file lies in a folder beside reiting. It would turn up among the results if the walk
    // listed any folder but reiting.
    writeFile(server.root() + "/land/decoy", "1\r\n");
    User u(server);
    auto r = StepOne(u.session);
    EXPECT_TRUE(r.complete());
    EXPECT_EQ(r.fetched, 3);
    EXPECT_EQ(readFile(u.folder() + "/inbound/Борщ"), "9\r\n3\r\n01.02.2024\r\n");
    // Receiving makes the folder for sent copies too, though it puts nothing there.
    EXPECT_TRUE(std::filesystem::is_directory(u.folder() + "/oldbound"));
    EXPECT_TRUE(u.view.saw("Будет загружено 3 описаний"));
    EXPECT_TRUE(u.view.saw("Отсоединение"));
    EXPECT_EQ(u.view.last(ExchangeStep::Load), StepLook::Done);
    // The command walk as the server saw it; names go out as Windows-1251 bytes.
    EXPECT_EQ(withoutClientBookkeeping(server.commands()),
              (V{"USER reader", "PASS", "TYPE I", "CDUP", "CWD reiting", "TYPE A", "NLST", "TYPE I",
                 "RETR Борщ", "RETR Уха", "RETR Щи"}));

    // A second receiving in the same run fetches only what is new.
    writeFile(server.reiting("Каша"), "2\r\n1\r\n04.02.2024\r\n");
    // Leaves only the commands of the second session in the log.
    server.clearLog();
    r = StepOne(u.session);
    EXPECT_EQ(r.fetched, 1);
    EXPECT_EQ(r.alreadyThere, 3);
    // The session ends with QUIT, so the command before it is the last download.
    EXPECT_EQ(server.commands().end()[-2], "RETR Каша");
}

TEST(Receive, AListingWithoutDotsLosesNoNameAndBadFilesChangeNothingLocal) {
    FtpTestServer server;
    writeFile(server.reiting("Блины"), "5\r\n1\r\n01.02.2024\r\n");
    writeFile(server.reiting("Уха"), "4\r\n1\r\n02.02.2024\r\n");
    writeFile(server.reiting("a\\b"), "4\r\n1\r\n02.02.2024\r\n");
    writeFile(server.reiting("html"), "<html>\r\n");
    // 3 MiB of digits: the content looks like a number, and the size is what makes it no rating
    // file.
    writeFile(server.reiting("huge"), std::string(3 << 20, '1'));
    User u(server);
    auto r = StepOne(u.session);
    EXPECT_TRUE(r.listed);
    // All five names count as listed: two arrive, and the refused name, the page and the huge file
    // make the three failures.
    EXPECT_EQ(r.names, 5);
    EXPECT_EQ(r.fetched, 2) << "the first two names are fetched too";
    EXPECT_EQ(r.failed, 3);
    EXPECT_TRUE(u.view.saw("Не грузится: html (не файл рейтинга)"));
    EXPECT_TRUE(u.view.saw("Не грузится: huge (не файл рейтинга)"));
    EXPECT_TRUE(u.view.saw("Недопустимое имя файла: a\\b"));
    // Only the name that cannot be a local file opens a box; the two files with bad content are
    // told in the status line.
    ASSERT_EQ(u.fake.messages.size(), 1u) << "the refused name is said once";
    V inbound;
    for (auto& e : std::filesystem::directory_iterator(u.folder() + "/inbound"))
        inbound.push_back(e.path().filename().string());
    // A directory is read in no fixed order.
    std::sort(inbound.begin(), inbound.end());
    EXPECT_EQ(inbound, (V{"Блины", "Уха"})) << "no partial or temporary file is left";
}

TEST(Receive, NoReitingFolderSaysSoAndStillEnds) {
    FtpTestServer server;
    std::filesystem::remove_all(server.root() + "/reiting");
    User u(server);
    auto r = StepOne(u.session);
    // Login worked and only the folder is missing, so the Search step fails and not Connect.
    EXPECT_TRUE(r.connected);
    EXPECT_FALSE(r.listed);
    EXPECT_TRUE(u.view.saw("Невозможно изменение папки"));
    EXPECT_TRUE(u.view.saw("Не могу выполнить операцию"));
    EXPECT_TRUE(u.view.saw("Нет данных !"));
    EXPECT_EQ(u.view.last(ExchangeStep::Search), StepLook::Failed);
}

// One way for the connection to fail, and the status line it must leave. A server given here
// replaces the address of the test server.
struct ConnectCase {
    const char* name;
    bool silent;
    std::string server; // empty: the test server
    const char* status;
};

class ConnectFailures : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(ConnectFailures, ShowTheEightLineBoxAndCarryNoPassword) {
    FtpTestServer server({.silent = GetParam().silent});
    // The password is a text that could not turn up in a message by chance, since every status and
    // the box are searched for it below.
    User u(server, "reader", "Wrong-Pass-77");
    if (!GetParam().server.empty())
        u.session.server.name = GetParam().server;
    if (GetParam().silent)
        u.session.timeoutMs = 1000; // the program waits 5 s
    auto r = StepOne(u.session);
    EXPECT_FALSE(r.connected);
    ASSERT_EQ(u.fake.messages.size(), 1u);
    EXPECT_EQ(u.fake.messages[0].caption, cp1251("Нет соединения с сервером"));
    // Seven line feeds part eight lines.
    EXPECT_EQ(std::count(u.fake.messages[0].text.begin(), u.fake.messages[0].text.end(), '\n'), 7);
    EXPECT_TRUE(u.view.saw(GetParam().status));
    EXPECT_EQ(u.view.last(ExchangeStep::Connect), StepLook::Failed);
    for (const auto& s : u.view.statuses)
        EXPECT_EQ(s.find("Wrong-Pass-77"), std::string::npos) << s;
    EXPECT_EQ(u.fake.messages[0].text.find("Wrong-Pass-77"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectFailures,
    ::testing::Values(ConnectCase{"LoginRefused", false, "", "Невозможно соединиться с сервером"},
                      ConnectCase{"ServerNeverAnswers", true, "", "Невозможно соединиться с сервером"},
                      ConnectCase{"NobodyListens", false, "127.0.0.1:1",
                                  "Невозможно соединиться с сервером"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Receive, ServerNamesThatAreNoPlainFileNamesAreRefused) {
    FtpTestServer server;
    User u(server);
    // The name becomes a folder under server/, so "../outside" would land beside that folder and
    // an empty name would be server/ itself. The check has to come before anything is made or
    // connected.
    for (const char* name : {"../outside", "a/b", "..", ""}) {
        u.fake.messages.clear();
        u.session.server.name = name;
        EXPECT_FALSE(StepOne(u.session).connected) << name;
        ASSERT_EQ(u.fake.messages.size(), 1u) << name;
        EXPECT_NE(u.fake.messageTexts()[0].find("Недопустимое имя сервера"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(u.app.path() + "/outside"));
    EXPECT_TRUE(server.commands().empty()) << "nothing was connected";
}

TEST(Send, TwoUsersInTurnAddUpEachUnderTheRecipesLockAndAChangeAddsNoVote) {
    // The second user has a Cyrillic password, so the login also shows that it is sent in the
    // encoding the server compares with.
    FtpTestServer server({.users = {"reader:secret", "anna:пароль"}});
    User first(server);
    first.rate({"####", "Борщ", "4", "Оценка от 01.02.2024", "####", "Уха", "5"});
    auto r = StepTwo(first.session);
    ASSERT_EQ(r.end, SendEnd::Done) << ::testing::PrintToString(first.fake.messageTexts())
                                    << ::testing::PrintToString(server.commands());
    EXPECT_EQ(r.sent, 2);
    const std::string date = shortDate(first.session.now);
    // The server had no file, so the total starts with the user's own score and one vote.
    EXPECT_EQ(readFile(server.reiting("Борщ")), crlf({"4", "1", date}));
    // The listing first; each read-add-upload inside its recipe's lock folder, made and removed.
    EXPECT_EQ(withoutClientBookkeeping(server.commands()),
              (V{"USER reader", "PASS", "CDUP", "CWD reiting", "TYPE A", "NLST", "MKD .Борщ.lock", "TYPE I",
                 "STOR .Борщ.lock/owner", "RETR Борщ", "STOR Борщ", "DELE .Борщ.lock/owner", "RMD .Борщ.lock",
                 "MKD .Уха.lock", "STOR .Уха.lock/owner", "RETR Уха", "STOR Уха", "DELE .Уха.lock/owner",
                 "RMD .Уха.lock"}));
    // Counts every entry, hidden ones too: the two rating files and nothing else.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(server.root() + "/reiting"), {}), 2)
        << "no lock is left";
    EXPECT_TRUE(first.view.saw("Будет отправлено 2 элементов"));
    ASSERT_FALSE(first.fake.messages.empty());
    // rfind with position 0 matches only at the start, so the text after these words is left open.
    EXPECT_EQ(toUtf8(first.fake.messages.back().text).rfind("Операции завершены, спасибо !", 0), 0u);

    User second(server, "anna", "пароль");
    second.rate({"####", "Борщ", "2"});
    ASSERT_EQ(StepTwo(second.session).end, SendEnd::Done);
    // 4 and 2 make 6, from two votes.
    EXPECT_EQ(readFile(server.reiting("Борщ")), crlf({"6", "2", date}));

    // The first user changes 4 to 2: the difference goes with no new vote; again unchanged: nothing.
    first.rate({"####", "Борщ", "2", "####", "Уха", "5"});
    // The change from 4 to 2 goes out as -2 with 0 votes: the total falls from 6 to 4 and the
    // votes stay at 2. Уха is still 5, so one rating is sent and not two.
    ASSERT_EQ(StepTwo(first.session).sent, 1);
    EXPECT_EQ(readFile(server.reiting("Борщ")), crlf({"4", "2", date}));
    EXPECT_EQ(StepTwo(first.session).sent, 0);
    EXPECT_EQ(readFile(server.reiting("Борщ")), crlf({"4", "2", date}));
}

TEST(Send, AFailedUploadLeavesTheRatingToBeSentNextTime) {
    FtpTestServer server;
    writeFile(server.reiting("Борщ"), "10\r\n3\r\n01.01.2024\r\n");
    // Read-only: the server can still give the old total, and the refusal comes only at the
    // upload.
    chmod(server.reiting("Борщ").c_str(), 0444);
    User u(server);
    u.rate({"####", "Блины", "3", "####", "Борщ", "5", "####", "Уха", "4"});
    auto r = StepTwo(u.session);
    // A failed upload ends the run, so Уха, which comes after Борщ, is not tried either; that is
    // why the second sending has two to send.
    EXPECT_EQ(r.end, SendEnd::Failed);
    EXPECT_EQ(r.sent, 1) << "Блины went before";
    EXPECT_EQ(u.view.last(ExchangeStep::Send), StepLook::Failed);
    EXPECT_EQ(u.fake.messageTexts().back(),
              "Ошибка 550: сервер отказал в операции. Ответ сервера: 550 Read-only file.");
    EXPECT_TRUE(std::filesystem::exists(u.folder() + "/oldbound/Блины"));
    // With no copy of Борщ the next run takes it as unsent. A copy left here would hide the rating
    // for good.
    EXPECT_FALSE(std::filesystem::exists(u.folder() + "/oldbound/Борщ"));

    chmod(server.reiting("Борщ").c_str(), 0644);
    r = StepTwo(u.session);
    EXPECT_EQ(r.end, SendEnd::Done);
    EXPECT_EQ(r.sent, 2) << "Борщ and Уха; Блины is unchanged";
    // 10 on the server and the whole 5, as this user had never sent one.
    EXPECT_EQ(splitLines(readFile(server.reiting("Борщ")))[0], "15");
    // Still one vote: Блины was recorded in the first run and did not go out twice.
    EXPECT_EQ(splitLines(readFile(server.reiting("Блины")))[1], "1");
}

// The copy of what was sent before comes back when a changed rating's upload
// fails, so the next sending sends the same difference again.
TEST(Send, AFailedUploadPutsBackTheEarlierCopy) {
    FtpTestServer server;
    writeFile(server.reiting("Борщ"), "10\r\n3\r\n01.01.2024\r\n");
    chmod(server.reiting("Борщ").c_str(), 0444);
    User u(server);
    std::filesystem::create_directories(u.folder() + "/oldbound");
    // Stands for an earlier sending of a 3, so that the new 5 goes out as a difference of 2 with
    // no vote.
    writeFile(u.folder() + "/oldbound/Борщ", "3\r\n1\r\n01.01.2024\r\n");
    u.rate({"####", "Борщ", "5"});
    EXPECT_EQ(StepTwo(u.session).end, SendEnd::Failed);
    EXPECT_EQ(readFile(u.folder() + "/oldbound/Борщ"), "3\r\n1\r\n01.01.2024\r\n");

    chmod(server.reiting("Борщ").c_str(), 0644);
    EXPECT_EQ(StepTwo(u.session).end, SendEnd::Done);
    // 10 + 2 = 12, and the votes stay at 3. Had the failed run left the 5 in oldbound, nothing
    // would have been sent; had it left no copy, the total would be 15 with 4 votes.
    EXPECT_EQ(splitLines(readFile(server.reiting("Борщ"))),
              (std::vector<std::string>{"12", "3", shortDate(u.session.now)}));
    EXPECT_EQ(splitLines(readFile(u.folder() + "/oldbound/Борщ"))[0], "5");
}

TEST(Send, AServerFileThatIsNoExchangeFileIsLeftAloneAndTheRestGoes) {
    FtpTestServer server;
    writeFile(server.reiting("Борщ"), "<html>\r\n");
    User u(server);
    u.rate({"####", "Борщ", "5", "####", "Уха", "4"});
    auto r = StepTwo(u.session);
    // A file that cannot be added to is counted and passed over. The run still ends as Done, and
    // complete() is what tells that something was left out.
    EXPECT_EQ(r.end, SendEnd::Done);
    EXPECT_EQ(r.refused, 1);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(readFile(server.reiting("Борщ")), "<html>\r\n");
    // Not recorded as sent, so the rating is offered again at the next sending.
    EXPECT_FALSE(std::filesystem::exists(u.folder() + "/oldbound/Борщ"));
    EXPECT_TRUE(std::filesystem::exists(server.reiting("Уха")));
}

TEST(Send, NoRatingsStoreShowsNothingToSendWithoutConnecting) {
    FtpTestServer server;
    User u(server);
    EXPECT_EQ(StepTwo(u.session).end, SendEnd::NothingToSend);
    // The ratings are looked at first, so with none there is not even a login.
    EXPECT_TRUE(server.commands().empty());
}

// One user rating a dish 5, then 3, 4 and 2, sending after each: one vote, the last score.
TEST(Send, AChangedRatingIsNotANewVote) {
    FtpTestServer server;
    User u(server);
    // The scores go out as 5 with a vote, then -2, +1 and -2 without one, which leaves the total
    // at 5, 3, 4 and 2 in turn.
    for (const char* score : {"5", "3", "4", "2"}) {
        u.rate({"####", "Плов", score});
        ASSERT_TRUE(StepTwo(u.session).complete()) << score;
    }
    EXPECT_EQ(splitLines(readFile(server.reiting("Плов"))), (V{"2", "1", shortDate(u.session.now)}));
    EXPECT_EQ(splitLines(readFile(u.folder() + "/oldbound/Плов"))[0], "2");

    // A server that lost the total gets the whole rating again, with its vote.
    std::filesystem::remove(server.reiting("Плов"));
    u.rate({"####", "Плов", "4"});
    ASSERT_TRUE(StepTwo(u.session).complete());
    // The difference to the copy would be 2 with no vote, a total without a voter. As the server
    // has no file, the whole 4 goes with its vote.
    EXPECT_EQ(splitLines(readFile(server.reiting("Плов"))), (V{"4", "1", shortDate(u.session.now)}));
}

// A server that lists a total but answers 550 to its download: nothing is
// uploaded for it, it is reported and kept; a name it does not list starts a total.
TEST(Send, AListedFileTheServerWillNotGiveIsNotOverwritten) {
    // A download refused with 550 looks the same as one of a file that is not there. The listing
    // tells the two apart; starting a new total here would wipe out the 7 from two votes.
    FtpTestServer server({.denyRetr = {"Борщ"}});
    writeFile(server.reiting("Борщ"), "7\r\n2\r\n01.01.2024\r\n");
    User u(server);
    u.rate({"####", "Борщ", "5", "####", "Уха", "4"});
    auto r = StepTwo(u.session);
    EXPECT_EQ(r.end, SendEnd::Done);
    // The refusal stops only this title, and Уха after it still goes out.
    EXPECT_EQ(r.sent, 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.notSent, V{cp1251("Борщ")});
    // The box that names what was kept back is the first one shown.
    EXPECT_EQ(u.fake.messageTexts().front(),
              "Не отправлены рейтинги (они будут отправлены в следующий раз): Борщ");
    EXPECT_EQ(readFile(server.reiting("Борщ")), "7\r\n2\r\n01.01.2024\r\n");
    EXPECT_EQ(splitLines(readFile(server.reiting("Уха")))[0], "4");
    EXPECT_FALSE(std::filesystem::exists(u.folder() + "/oldbound/Борщ")) << "kept to be sent next time";
    EXPECT_TRUE(u.view.saw("Не грузится: Борщ, рейтинг будет отправлен в следующий раз"));
    EXPECT_TRUE(u.view.saw("Отправлено 1 из 2 элементов"));
    EXPECT_EQ(u.view.last(ExchangeStep::Send), StepLook::Failed);
}

// A lock folder found on the server: whether it has an owner file, how old that file is, and
// whether the sender may take it over.
struct StaleCase {
    const char* name;
    bool stamped;
    int stampAgeSeconds;
    bool takenOver;
    int clockAheadSeconds = 0; // our clock against the server's
};

class HeldLocks : public ::testing::TestWithParam<StaleCase> {};

// A lock another sender holds: waited for, within a bound; then the rating
// stays to be sent next time. A lock left by a sender that died is taken over.
TEST_P(HeldLocks, AreWaitedForOrTakenOverWhenStale) {
    const StaleCase& c = GetParam();
    FtpTestServer server;
    writeFile(server.reiting("Борщ"), "7\r\n2\r\n01.01.2024\r\n");
    const std::string held = server.root() + "/reiting/.Борщ.lock";
    std::filesystem::create_directories(held);
    if (c.stamped) {
        // The content is the same in every stamped case, so the age can be told only from the time
        // of the file, set just below.
        writeFile(held + "/owner", "snedar\r\n1\r\n0\r\n");
        const auto when = std::chrono::system_clock::now() - std::chrono::seconds(c.stampAgeSeconds);
        const timespec ts{std::chrono::system_clock::to_time_t(when), 0};
        const timespec times[2] = {ts, ts};
        utimensat(AT_FDCWD, (held + "/owner").c_str(), times, 0);
    }
    User u(server);
    // Short times to keep the test quick. A folder without an owner file counts as stale after 200
    // ms, which has to be less than the 400 ms of waiting, or the sender would give up before it
    // could take the lock over.
    u.session.lockTimes = {.waitMs = 400,
                           .staleSeconds = 180,
                           .unstampedStaleMs = 200,
                           .wallClock = [ahead = c.clockAheadSeconds] { return std::time(nullptr) + ahead; }};
    u.rate({"####", "Борщ", "5", "####", "Уха", "4"});
    auto r = StepTwo(u.session);
    EXPECT_EQ(r.end, SendEnd::Done);
    EXPECT_EQ(splitLines(readFile(server.reiting("Уха")))[0], "4") << "the other rating goes";
    if (c.takenOver) {
        EXPECT_TRUE(r.complete());
        // 7 on the server and 5 from the user.
        EXPECT_EQ(splitLines(readFile(server.reiting("Борщ")))[0], "12");
    } else {
        EXPECT_EQ(r.locked, 1);
        EXPECT_EQ(r.notSent, V{cp1251("Борщ")});
        EXPECT_EQ(readFile(server.reiting("Борщ")), "7\r\n2\r\n01.01.2024\r\n");
        EXPECT_FALSE(std::filesystem::exists(u.folder() + "/oldbound/Борщ")) << "kept to be sent next time";
        EXPECT_TRUE(u.view.saw("Файл \"Борщ\" занят другим пользователем, рейтинг будет отправлен в "
                               "следующий раз"));
        EXPECT_EQ(u.view.last(ExchangeStep::Send), StepLook::Failed);
        // The other sender lets go of the lock; the rating that was kept back must then go out in
        // full.
        std::filesystem::remove_all(held);
        EXPECT_TRUE(StepTwo(u.session).complete());
        EXPECT_EQ(splitLines(readFile(server.reiting("Борщ")))[0], "12");
    }
    // Both ways end here with the two rating files alone, so a lock that was taken over has to be
    // removed like one's own.
    V left;
    for (auto& e : std::filesystem::directory_iterator(server.root() + "/reiting"))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (V{"Борщ", "Уха"})) << "no lock, taken over or own, is left";
}

// The limit is 180 s, so 5 s is fresh and 600 s is stale. The last two cases need the age by the
// server's clock: with our clock an hour ahead, 5 s would look like 3605 and a live lock would be
// taken; an hour behind, 600 s would look like -3000 and a dead one would never be.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeldLocks,
    ::testing::Values(StaleCase{"FreshlyStamped", true, 5, false},
                      StaleCase{"StampedLongAgo", true, 600, true}, StaleCase{"NeverStamped", false, 0, true},
                      StaleCase{"FreshWhileOurClockRunsAnHourAhead", true, 5, false, 3600},
                      StaleCase{"StaleWhileOurClockRunsAnHourBehind", true, 600, true, -3600}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A server where folders cannot be made: the ratings go as before, unlocked, and it says so.
TEST(Send, AServerThatMakesNoFoldersTakesTheRatingsWithoutTheLock) {
    // Making the folder fails on this server for every title, which must not be mistaken for a
    // lock that somebody holds: that would keep all the ratings back.
    FtpTestServer server({.noMkdir = true});
    User u(server);
    u.rate({"####", "Борщ", "5", "####", "Уха", "4"});
    auto r = StepTwo(u.session);
    EXPECT_TRUE(r.complete());
    EXPECT_TRUE(r.unlocked);
    EXPECT_EQ(r.sent, 2);
    EXPECT_TRUE(
        u.view.saw("Сервер не дает создать папку блокировки: рейтинги отправляются без нее, как раньше"));
}

// A receiving that could not fetch a listed file: the step is red, says how
// many arrived, and names what did not; lock folders are no files.
TEST(Receive, AFileThatDoesNotArriveDrawsTheStepRedAndIsNamed) {
    FtpTestServer server({.denyRetr = {"Уха"}});
    writeFile(server.reiting("Борщ"), "9\r\n3\r\n01.02.2024\r\n");
    writeFile(server.reiting("Уха"), "4\r\n1\r\n02.02.2024\r\n");
    // Left by a sender. It is in the folder that is listed, yet names below is 2, so it is neither
    // fetched nor counted as missing.
    std::filesystem::create_directories(server.root() + "/reiting/.Щи.lock");
    User u(server);
    auto r = StepOne(u.session);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(r.names, 2);
    EXPECT_EQ(r.arrived(), 1);
    // Names are kept in Windows-1251, as they are on the server.
    EXPECT_EQ(r.missing, V{cp1251("Уха")});
    EXPECT_EQ(u.view.last(ExchangeStep::Load), StepLook::Failed);
    EXPECT_TRUE(u.view.saw("Получено 1 из 2 описаний, не получено: 1"));
}

// What the server does, what its file holds, how the first box begins and how the sending ends.
struct MessageCase {
    const char* name;
    FtpServerOptions server;
    std::string serverFile; // Борщ on the server
    const char* told;       // the box, from its start
    SendEnd end;
};

class SendMessages : public ::testing::TestWithParam<MessageCase> {};

// What went wrong is said in Russian, and a code only where the server gave one.
TEST_P(SendMessages, SayWhatHappened) {
    const MessageCase& c = GetParam();
    FtpTestServer server(c.server);
    writeFile(server.reiting("Борщ"), c.serverFile);
    User u(server);
    // Bounds the wait in the case where the server stops answering in the middle of a download.
    u.session.timeoutMs = 1000;
    u.rate({"####", "Борщ", "5"});
    auto r = StepTwo(u.session);
    EXPECT_EQ(r.end, c.end);
    EXPECT_FALSE(r.complete());
    ASSERT_FALSE(u.fake.messages.empty());
    const std::string box = toUtf8(u.fake.messages.front().text);
    EXPECT_EQ(box.rfind(c.told, 0), 0u) << box;
    // Whatever went wrong, the server's file keeps its bytes, and the check after it shows that
    // the rating stays unsent.
    EXPECT_EQ(readFile(server.reiting("Борщ")), c.serverFile);
    EXPECT_FALSE(std::filesystem::exists(u.folder() + "/oldbound/Борщ"));
}

// Silence ends the whole run as Failed, since no later title would fare better. A file too large
// to be a rating concerns one title, so that run ends as Done.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendMessages,
    ::testing::Values(MessageCase{"ServerStopsAnswering",
                                  {.stallRetr = {"Борщ"}},
                                  "7\r\n2\r\n01.01.2024\r\n",
                                  "Сервер не отвечает. Попытайтесь позже",
                                  SendEnd::Failed},
                      MessageCase{"FileTooLarge",
                                  {},
                                  std::string(5000, '1'),
                                  "Файл сервера \"Борщ\" не является файлом рейтинга, он не изменен",
                                  SendEnd::Done}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
