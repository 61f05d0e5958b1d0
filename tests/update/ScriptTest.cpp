// The update script walk: blocks, commands, what they leave in db/.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "common/TextFile.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "update/Extractor.h"
#include "update/UpdateFiles.h"
#include "update/UpdateNames.h"
#include "update/UpdateSession.h"
#include "update/UpdateTestKit.h"

namespace snedar::test {
namespace {

using update::UpdateSession;

// Runs whole updates on a small app folder and checks the files left in db/, the messages and the
// reported end. ScriptFixture joins an UpdateSession to a fake platform, timer, HTTP client and
// view; script() and serve() set the replies and run() starts the session. A block runs from a #
// line to #end: $ fetches a data file and lists its volume, ^ fetches a service file, @ appends
// catalog lines, < deletes. Applied blocks go to upgrade.inf and are skipped in later runs. Some
// tests call the name check and the unpacking directly.
const std::string kServer = "http://srv";

class ScriptFixture {
public:
    ScriptFixture() : session(app.path(), platform.platform(), http, timer, view) {
        // The smallest folder an update accepts: $ needs a base.inf to list volumes in and @ needs
        // a base.lst to append to.
        app.volumeList({"vol1.dat"}).lines("db/vol1.dat", {"x"}).lines("db/base.lst", {"Супы", "\tБорщ"});
        // Set directly, so the tests need no savable.inf and no probing.
        session.setCurrentServer(kServer);
        session.localPauseMs = 0;
    }
    // A file on the server, its text given in UTF-8 lines (Windows-1251 CR LF on the wire).
    void serve(const std::string& cp1251Name, const std::string& bytes, const std::string& cookie = {}) {
        FakeHttp::Canned c;
        c.body = bytes;
        c.cookie = cookie;
        // Keyed by the full address that the session will ask for. A second call for the same name
        // replaces the reply, which is how tests repair or change the server between two runs. A
        // name that was not served gets a 404.
        http.replies[update::updateAddress(kServer, cp1251Name)] = c;
    }
    void script(const std::vector<std::string>& utf8Lines) { serve("index.db", crlf(utf8Lines)); }
    bool run() { return session.start(); }

    AppFolderBuilder app;
    FakePlatform platform;
    FakeTimer timer;
    FakeHttp http{&timer};
    RecordingView view;
    // Must stay last: it is built from the members above, which are constructed in the order they
    // are declared.
    UpdateSession session;
};

struct ScriptCase {
    const char* name;
    std::vector<std::string> script;
    std::vector<std::string> served; // names served, each with the content "data of NAME"
    bool completes;
    std::vector<std::string> baseInf;
    // The lines expected in upgrade.inf. An empty list also fits a file that was not created.
    std::vector<std::string> upgrade;
    std::vector<std::string> messages;
};

class ScriptWalk : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptWalk, LeavesTheFilesAsExpected) {
    const ScriptCase& c = GetParam();
    ScriptFixture f;
    f.script(c.script);
    for (const auto& n : c.served)
        f.serve(cp1251(n), crlf({"data of " + n}));
    EXPECT_EQ(f.run(), c.completes);
    // Three signs of completion must agree: the return value, stage 4 and the request to restart.
    EXPECT_EQ(f.session.stageReached() == 4, c.completes);
    EXPECT_EQ(f.view.restart, c.completes);
    EXPECT_EQ(f.app.readLines("db/base.inf"), c.baseInf);
    EXPECT_EQ(f.app.exists("db/upgrade.inf") ? f.app.readLines("db/upgrade.inf") : std::vector<std::string>(),
              c.upgrade);
    EXPECT_EQ(f.platform.messageTexts(), c.messages);
    // The date is written for failed runs as well: SecondDataFileMissing stops half-way and is
    // still checked here.
    EXPECT_EQ(f.app.read("lastup.upg"), shortDate(std::time(nullptr)) + "\r\n");
    for (const auto& n : c.served) {
        // After a failure some served files may not have been reached, so their content is checked
        // for completed runs only.
        if (c.completes) {
            EXPECT_EQ(f.app.read("db/" + n), crlf({"data of " + n})) << n;
        }
    }
}

// Volumes are added to base.inf in script order and finished blocks to upgrade.inf. "$new#1.txt"
// has a # in it, so it both runs as a command and is recorded as a block. Deleting a missing file
// gives a message but does not stop the run. When two.txt is missing, one.txt stays listed
// although its block is not recorded, so a repeated run has to cope with work already done.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptWalk,
                         ::testing::Values(ScriptCase{"DataAndServiceFiles",
                                                      {"#a", "$soups.txt", "#end", "#b", "^help.inf", "#end"},
                                                      {"soups.txt", "help.inf"},
                                                      true,
                                                      {"vol1.dat", "soups.txt"},
                                                      {"#a", "#b"},
                                                      {}},
                                           ScriptCase{"EmptyBlockThenOneCommand",
                                                      {"#a", "#end", "#b", "^help.inf", "#end"},
                                                      {"help.inf"},
                                                      true,
                                                      {"vol1.dat"},
                                                      {"#a", "#b"},
                                                      {}},
                                           ScriptCase{"BlockWithoutEndRunsToTheEnd",
                                                      {"#a", "^help.inf", "$супы2.txt"},
                                                      {"help.inf", "супы2.txt"},
                                                      true,
                                                      {"vol1.dat", "супы2.txt"},
                                                      {"#a"},
                                                      {}},
                                           ScriptCase{"CommandWithHashIsAlsoABlock",
                                                      {"#a", "$new#1.txt", "#end"},
                                                      {"new#1.txt"},
                                                      true,
                                                      {"vol1.dat", "new#1.txt"},
                                                      {"#a", "$new#1.txt"},
                                                      {}},
                                           ScriptCase{"DeletingAMissingFileGoesOn",
                                                      {"#a", "<nothing.txt", "#end"},
                                                      {},
                                                      true,
                                                      {"vol1.dat"},
                                                      {"#a"},
                                                      {"Не могу удалить файл: nothing.txt"}},
                                           ScriptCase{"EmptyScript", {}, {}, true, {"vol1.dat"}, {}, {}},
                                           ScriptCase{"EmptyLineInsideABlockIsSkipped",
                                                      {"#a", "", "$soups.txt", "", "#end"},
                                                      {"soups.txt"},
                                                      true,
                                                      {"vol1.dat", "soups.txt"},
                                                      {"#a"},
                                                      {}},
                                           ScriptCase{"SecondDataFileMissing",
                                                      {"#a", "$one.txt", "$two.txt", "#end"},
                                                      {"one.txt"},
                                                      false,
                                                      {"vol1.dat", "one.txt"},
                                                      {},
                                                      {"Файл two.txt не получен: сервер ответил ошибкой 404, "
                                                       "такого файла на сервере нет (404)"}},
                                           ScriptCase{"LinesOutsideBlocksIgnored",
                                                      {"comment", "$x.txt", "#a", "#end"},
                                                      {},
                                                      true,
                                                      {"vol1.dat"},
                                                      {"#a"},
                                                      {}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Script, AppliesEachBlockOnceAndReRunsAFailedOneWithoutDoubling) {
    ScriptFixture f;
    f.script({"#a", "$soups.txt", "@cat.lst", "$second.txt", "#end"});
    f.serve("soups.txt", crlf({"T"}));
    f.serve("cat.lst", crlf({"Новое", "\tСуп"}));
    EXPECT_FALSE(f.run()); // second.txt is missing on the server
    // The volume that came before the failure stays listed. The block as a whole is not recorded,
    // so the next run starts it again from its first command.
    EXPECT_EQ(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "soups.txt"}));
    EXPECT_FALSE(f.app.exists("db/upgrade.inf"));
    EXPECT_EQ(f.view.panels[0].back(), "Ошибка соединения");
    // The pair begins with the stage where the run stopped: 2 is the fetching of files. A failure
    // to get the script would give 1.
    EXPECT_EQ(f.view.stages.back(), std::make_pair(2, 3));

    f.serve("second.txt", crlf({"T2"}));
    EXPECT_TRUE(f.run());
    // soups.txt was fetched again in this run but is listed once, as a volume already in base.inf
    // is not added a second time.
    EXPECT_EQ(f.app.readLines("db/base.inf"),
              (std::vector<std::string>{"vol1.dat", "soups.txt", "second.txt"}));
    // The two lines of cat.lst were added during the failed run. They must not come twice although
    // @cat.lst belongs to the block being repeated.
    EXPECT_EQ(f.app.readLines("db/base.lst"), (std::vector<std::string>{"Супы", "\tБорщ", "Новое", "\tСуп"}));
    EXPECT_EQ(f.app.readLines("db/upgrade.inf"), (std::vector<std::string>{"#a"}));
    // The journal serves blocks that were begun and not finished, so it is gone once the block is
    // recorded.
    EXPECT_FALSE(f.app.exists("db/upgrade.run"));

    // Applied: a third run fetches the script and nothing else.
    f.http.requests.clear();
    EXPECT_TRUE(f.run());
    ASSERT_EQ(f.http.requests.size(), 1u);
    EXPECT_EQ(f.app.readLines("db/base.lst").size(), 4u);
}

// Catalog lines of several blocks go to base.lst together; the lines of a
// command that fails after its body arrived are not among them, and the
// blocks before it keep theirs, once, across the next run.
TEST(Script, CatalogLinesOfAFailedCommandStayOutAndTheOthersGoInOnce) {
    ScriptFixture f;
    // a.lst is named in two blocks on purpose: its line must go in once for each block, so two
    // equal lines are right here. Guarding against doubling by comparing text would lose the
    // second one.
    f.script({"#a", "@a.lst", "#end", "#b", "@a.lst", "@b.lst", "#end", "#c", "@c.lst", "#end"});
    f.serve("a.lst", crlf({"А"}));
    f.serve("b.lst", crlf({"Чужое"}), "id=1"); // a body, then the cookie fails it
    f.serve("c.lst", crlf({"В"}));
    EXPECT_FALSE(f.run());
    // The first А comes from #a, the second from #b before that block failed. The body of b.lst
    // had arrived but its command failed, so its line is absent, and #c was not reached.
    EXPECT_EQ(f.app.readLines("db/base.lst"), (std::vector<std::string>{"Супы", "\tБорщ", "А", "А"}));
    EXPECT_EQ(f.app.readLines("db/upgrade.inf"), (std::vector<std::string>{"#a"}));

    f.serve("b.lst", crlf({"Б"}));
    // Block #b runs again. Its А is known to be in place and is not added a third time; then come
    // Б, and В from #c.
    EXPECT_TRUE(f.run());
    EXPECT_EQ(f.app.readLines("db/base.lst"),
              (std::vector<std::string>{"Супы", "\tБорщ", "А", "А", "Б", "В"}));
    EXPECT_EQ(f.app.readLines("db/upgrade.inf"), (std::vector<std::string>{"#a", "#b", "#c"}));
    EXPECT_FALSE(f.app.exists("db/upgrade.run"));
}

TEST(Script, TextFilesGetCrLfAndArchivesStayByteForByte) {
    ScriptFixture f;
    f.app.lines("db/Mixed.INF", {"old"});
    f.script({"#a", "^mixed.inf", "^raw.arj", "#end"});
    // A bare LF, a bare CR, a CR LF and a last line with no end. The stored file must have CR LF
    // after all four lines.
    f.serve("mixed.inf", "one\ntwo\rthree\r\nfour");
    // The length is given because the bytes contain a zero: without it the string would stop after
    // 5 of the 7 bytes. The mixed line ends would be altered if the file were treated as text.
    const std::string raw("\x60\xEA\r\n\n\0\r", 7);
    f.serve("raw.arj", raw);
    ASSERT_TRUE(f.run());
    // The file of that name in another letter case is the one replaced.
    EXPECT_EQ(f.app.read("db/Mixed.INF"), "one\r\ntwo\r\nthree\r\nfour\r\n");
    EXPECT_FALSE(f.app.exists("db/mixed.inf"));
    EXPECT_EQ(f.app.read("db/raw.arj"), raw); // a service archive is neither unpacked nor registered
    EXPECT_EQ(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat"}));
}

TEST(Script, RepliesThatFailTheUpdate) {
    struct Case {
        const char* name;
        std::function<void(ScriptFixture&)> arrange;
        // 1 when the script itself could not be had, 2 when a file named in it failed.
        int failedStage;
        std::vector<std::string> messages;
    };
    // A reply with a cookie fails the run even if it brings a body, and the cookie's text is
    // shown. An empty file counts as a failure too, so it cannot replace a good file with nothing.
    // Transport errors are put into words by their kind, with the name of the file.
    const Case cases[] = {
        {"ScriptWithCookie",
         [](ScriptFixture& f) { f.serve("index.db", crlf({"#a"}), "id=7"); },
         1,
         {"Cookie:\r\nid=7"}},
        {"NoScript",
         [](ScriptFixture&) {},
         1,
         {"Файл index.db не получен: сервер ответил ошибкой 404, такого файла на сервере нет (404)"}},
        {"FileWithCookie",
         [](ScriptFixture& f) {
             f.script({"#a", "$s.txt", "#end"});
             f.serve("s.txt", crlf({"x"}), "k=v");
         },
         2,
         {"Cookie:\r\nk=v"}},
        {"FileWithoutBody",
         [](ScriptFixture& f) {
             f.script({"#a", "$s.txt", "#end"});
             f.serve("s.txt", "");
         },
         2,
         {"Сервер прислал пустой файл: s.txt"}},
        {"ConnectionLost",
         [](ScriptFixture& f) {
             f.script({"#a", "@c.lst", "#end"});
             FakeHttp::Canned c;
             c.error = HttpError::Other;
             f.http.replies[update::updateAddress(kServer, "c.lst")] = c;
         },
         2,
         {"Файл c.lst не получен: ошибка связи с сервером (fake error)"}},
        {"TrickledFile",
         [](ScriptFixture& f) {
             f.script({"#a", "^c.inf", "#end"});
             FakeHttp::Canned c;
             c.error = HttpError::TooSlow;
             f.http.replies[update::updateAddress(kServer, "c.inf")] = c;
         },
         2,
         {"Файл c.inf не получен: сервер присылает данные слишком медленно, загрузка прервана. Попробуйте "
          "позже или выберите другой сервер (fake error)"}},
        {"FileTooLarge",
         [](ScriptFixture& f) {
             f.script({"#a", "$big.txt", "#end"});
             FakeHttp::Canned c;
             c.error = HttpError::TooLarge;
             f.http.replies[update::updateAddress(kServer, "big.txt")] = c;
         },
         2,
         {"Файл big.txt не получен: он больше допустимых 1024 МБ, загрузка прервана"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptFixture f;
        c.arrange(f);
        EXPECT_FALSE(f.run());
        EXPECT_EQ(f.view.stages.back(), std::make_pair(c.failedStage, 3));
        EXPECT_FALSE(f.view.restart);
        EXPECT_EQ(f.platform.messageTexts(), c.messages);
        // In these cases the run stopped before it changed db/, so the end is NotDone and not
        // Partial.
        EXPECT_EQ(f.view.end.kind, update::UpdateEnd::Kind::NotDone);
        EXPECT_EQ(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat"}));
        EXPECT_FALSE(f.app.exists("db/s.txt"));
        // A transfer that broke off must not leave its partly written file behind in db/.
        EXPECT_TRUE(f.app.temporaryFiles("db").empty());
        EXPECT_FALSE(f.app.exists("db/upgrade.inf"));
    }
}

TEST(Script, NamesThatLeaveDbAreRefused) {
    // A parent folder, an absolute path, a subfolder, the two dot names and a backslash. Both
    // slashes count as separators, and the rule applies to the fetching commands and to deletion
    // alike.
    for (const char* line : {"$../evil.txt", "^/tmp/evil.txt", "@sub/evil.txt", "<..", "^.", "$a\\b.txt"}) {
        SCOPED_TRACE(line);
        ScriptFixture f;
        f.script({"#a", line, "#end"});
        // line + 1 drops the command character. The file is really there to fetch, so the failure
        // has to come from the name and not from a 404.
        f.serve(std::string(line + 1), crlf({"evil"}));
        f.app.lines("outside.txt", {"keep"});
        EXPECT_FALSE(f.run());
        ASSERT_EQ(f.platform.messageTexts().size(), 1u);
        EXPECT_EQ(f.platform.messageTexts()[0],
                  std::string("Недопустимое имя файла в сценарии обновления: ") + (line + 1));
        EXPECT_EQ(f.http.requests.size(), 1u); // the script only
        EXPECT_TRUE(f.app.exists("outside.txt"));
        // "<.." names the folder above db/ and "^." names db/ itself, so the folder must still
        // stand afterwards.
        EXPECT_TRUE(f.app.exists("db"));
        EXPECT_FALSE(f.app.exists("db/upgrade.inf"));
    }
}

TEST(Script, NamesGoOnTheWireAsPercentEncodedWindows1251) {
    ScriptFixture f;
    f.script({"#a", "^супы 2.txt", "#end"});
    f.serve(cp1251("супы 2.txt"), crlf({"x"}));
    ASSERT_TRUE(f.run());
    // Encoded from the Windows-1251 bytes, one %XX for each letter, and the space becomes %20, not
    // a plus sign.
    EXPECT_EQ(f.http.requests.back().url, "http://srv/snedup/%F1%F3%EF%FB%202.txt");
    EXPECT_TRUE(f.app.exists("db/супы 2.txt"));
}

TEST(Script, ProxyPortThatIsNotANumberStartsNothing) {
    ScriptFixture f;
    f.script({"#a", "#end"});
    // The box is set this time, so the port matters. It is checked before the first request and
    // before the first stage is shown.
    f.session.proxy = {"127.0.0.1", "80x", true};
    EXPECT_FALSE(f.run());
    EXPECT_TRUE(f.http.requests.empty());
    EXPECT_TRUE(f.view.stages.empty()); // the server page stays
    EXPECT_EQ(f.platform.messageTexts(), (std::vector<std::string>{"'80x' не является целым числом"}));
    // Spaces around the number are dropped: " 3128 " is used as 3128.
    f.session.proxy.port = " 3128 ";
    EXPECT_TRUE(f.run());
    EXPECT_EQ(f.http.requests.back().proxy.host, "127.0.0.1");
    EXPECT_EQ(f.http.requests.back().proxy.port, 3128);
}

// Archives made by Debian's arj, unpacked into db/.
TEST(Script, DataArchivesAreUnpackedAndTheirVolumeRegistered) {
    ScriptFixture f;
    const std::string volume = crlf(
        {"@@@@@-START-@@@@@", "Пирог с капустой", "", "", "#####-LIST-######", "Тесто", "@@@@@-STOP-@@@@@@"});
    // Made outside db/, so an archive can get into db/ only by being fetched.
    std::string dir = f.app.path() + "/arj";
    std::filesystem::create_directories(dir);
    // pies.arj holds the volume its own name calls for. twoparts.arj holds a volume of another
    // name, and pathy.arj has the right name but under a subfolder, so both count as archives
    // without their volume.
    makeArj(dir, "pies.arj", {{"pies.dba", volume}});
    makeArj(dir, "twoparts.arj", {{"other.dba", "x\r\n"}});
    makeArj(dir, "pathy.arj", {{"sub/pathy.dba", "x\r\n"}});
    f.serve("pies.arj", readFile(dir + "/pies.arj"));
    f.serve("twoparts.arj", readFile(dir + "/twoparts.arj"));
    f.serve("pathy.arj", readFile(dir + "/pathy.arj"));
    // Starts as an ARJ archive does but goes on as plain text, so it fails while being read and
    // not by its name.
    f.serve("broken.arj", std::string("\x60\xEA", 2) + "not an archive at all");

    f.script({"#a", "$pies.arj", "#end"});
    ASSERT_TRUE(f.run());
    // The archive stays in db/ next to the volume unpacked from it, but base.inf lists the volume
    // alone.
    EXPECT_EQ(f.app.read("db/pies.arj"), readFile(dir + "/pies.arj"));
    EXPECT_EQ(f.app.read("db/pies.dba"), volume);
    EXPECT_EQ(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "pies.dba"}));
    EXPECT_EQ(f.view.panels[1].back(), "Распаковка данных");

    struct Bad {
        const char* name;
        const char* message;
    };
    for (Bad b : {Bad{"broken.arj", "Не удается прочитать архив broken.arj"},
                  Bad{"twoparts.arj", "В архиве twoparts.arj нет тома twoparts.dba"},
                  Bad{"pathy.arj", "В архиве pathy.arj нет тома pathy.dba"}}) {
        SCOPED_TRACE(b.name);
        f.platform.messages.clear();
        // Each archive gets a block name of its own. "#a" was recorded by the first run, so a new
        // script under that name would be skipped and the archive not tried.
        f.script({std::string("#") + b.name, std::string("$") + b.name, "#end"});
        EXPECT_FALSE(f.run());
        EXPECT_EQ(f.platform.messageTexts(), std::vector<std::string>{b.message});
        // An archive that could not be used must not add a line: a listed volume without a file
        // would break the collection.
        EXPECT_EQ(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "pies.dba"}));
    }
    EXPECT_FALSE(f.app.exists("db/sub"));
    EXPECT_FALSE(f.app.exists("db/other.dba"));
    // Unpacking works in entries whose names begin with .unpack; they must be gone after success
    // and after failure.
    for (const auto& e : std::filesystem::directory_iterator(f.app.path() + "/db"))
        EXPECT_EQ(e.path().filename().string().rfind(".unpack", 0), std::string::npos) << e.path();
}

TEST(Script, LocalFolderUpdateReadsEveryFileFromTheFolder) {
    ScriptFixture f;
    AppFolderBuilder folder; // an unpacked update; names in any letter case
    // The script is found as INDEX.DB and "$Soups.txt" as SOUPS.TXT, since letter case is ignored
    // in the folder. The stored copy takes the spelling used in the script, Soups.txt.
    folder.lines("INDEX.DB", {"#a", "$Soups.txt", "@cat.lst", "#end"})
        .lines("SOUPS.TXT", {"T"})
        .lines("cat.lst", {"Новое"});
    f.session.localUpdate = true;
    // Given with a slash at the end, which the session has to accept as well as a path without
    // one.
    f.session.localFolder = folder.path() + "/";
    ASSERT_TRUE(f.run());
    EXPECT_TRUE(f.http.requests.empty());
    EXPECT_EQ(f.app.read("db/Soups.txt"), crlf({"T"}));
    EXPECT_EQ(f.app.readLines("db/base.lst").back(), "Новое");

    // A file the script names but the folder lacks stops the update.
    folder.lines("INDEX.DB", {"#b", "^gone.inf", "#end"});
    // Cleared so that the one message counted below comes from this run.
    f.platform.messages.clear();
    EXPECT_FALSE(f.run());
    ASSERT_EQ(f.platform.messageTexts().size(), 1u);
    EXPECT_NE(f.platform.messageTexts()[0].find("gone.inf"), std::string::npos);
    // #b is not recorded, and the record of #a from the run before is still there.
    EXPECT_EQ(f.app.readLines("db/upgrade.inf"), (std::vector<std::string>{"#a"}));
}

TEST(Script, MissingCatalogOrVolumeListFailsTheBlock) {
    for (const char* file : {"base.inf", "base.lst"}) {
        SCOPED_TRACE(file);
        ScriptFixture f;
        std::filesystem::remove(f.app.file(std::string("db/") + file));
        // The block uses both lists: $v.txt has to be added to base.inf and @c.lst to base.lst.
        // One script thus fails whichever of the two files was removed.
        f.script({"#a", "$v.txt", "@c.lst", "#end"});
        f.serve("v.txt", crlf({"x"}));
        f.serve("c.lst", crlf({"y"}));
        EXPECT_FALSE(f.run());
        // The view names the list that could not be opened. The missing file is not simply made
        // anew, as that would lose the volumes or the catalog without a word.
        EXPECT_EQ(f.view.panels[0].back(), std::string("Ошибка открытия ") + file);
        EXPECT_FALSE(f.app.exists("db/upgrade.inf"));
    }
}

// The block's record (upgrade.inf) or its journal (upgrade.run) cannot be
// written, here a folder in the way: the update fails with a message naming
// it, and once the disk is well the block runs again without doubling a line.
TEST(Script, AnUnwritableRecordOrJournalFailsTheBlockAndTheNextRunAppliesItOnce) {
    const std::vector<std::string> old{"Супы", "\tБорщ"}, appended{"Супы", "\tБорщ", "Новое"};
    const struct {
        const char* file;
        // When upgrade.inf is blocked the journal could still note the catalog line, so it may
        // stay: the next run knows of it. When upgrade.run is blocked nothing would know of the
        // line, so it must be taken out again or the next run would add it twice.
        std::vector<std::string> afterFailure; // journaled lines stay; unjournaled ones are taken back
    } cases[] = {{"upgrade.inf", appended}, {"upgrade.run", old}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScriptFixture f;
        const std::string inTheWay = f.app.path() + "/db/" + c.file;
        // A folder stands where the file should be written. The x inside it keeps it from being
        // removed as an empty folder.
        std::filesystem::create_directories(inTheWay + "/x");
        f.script({"#a", "@cat.lst", "#end"});
        f.serve("cat.lst", crlf({"Новое"}));
        EXPECT_FALSE(f.run());
        ASSERT_FALSE(f.platform.messageTexts().empty());
        EXPECT_NE(f.platform.messageTexts().back().find(c.file), std::string::npos);
        EXPECT_EQ(f.app.readLines("db/base.lst"), c.afterFailure);

        std::filesystem::remove_all(inTheWay);
        EXPECT_TRUE(f.run());
        // Both failures lead to the same end, one added line, whether it had stayed or was taken
        // back.
        EXPECT_EQ(f.app.readLines("db/base.lst"), appended);
        EXPECT_EQ(f.app.readLines("db/upgrade.inf"), (std::vector<std::string>{"#a"}));
    }
}

// Every file of the table, named by every command in three letter cases: the
// line fails its block with a message naming it, nothing is fetched for it,
// and the file stays as it was.
TEST(ScriptNames, NoCommandTouchesAProtectedFileInAnyLetterCase) {
    using update::ScriptCommand;
    std::vector<std::string> names;
    // Taken from the table the program itself uses, so a name added there is tested here without a
    // change to this file.
    for (const auto& p : update::protectedFiles())
        names.push_back(p.name);
    // Names that need not be in the table: locks, one of them in capitals, and a temporary file of
    // base.inf with a space at its end, which must not get it past the check.
    names.insert(names.end(), {"base.lst.lock", "user.inf.LOCK", ".base.inf.abc123.tmp "});
    auto cased = [](const std::string& n) {
        std::string upper = n, mixed = n;
        // Gives the name as it is, in capitals, and with the first character raised. The cast to
        // unsigned char is needed because toupper is undefined for negative values, which a plain
        // char may hold.
        for (auto& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        mixed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(mixed[0])));
        return std::vector<std::string>{n, upper, mixed};
    };
    for (const auto& name : names) {
        for (const std::string& variant : cased(name)) {
            for (char marker : {'<', '$', '@', '^'}) {
                const std::string line = marker + variant;
                SCOPED_TRACE(line);
                ScriptFixture f;
                // Also overwrites the fixture's own file when the name is base.inf or base.lst.
                // The contents are therefore read after this line and compared with that state,
                // not with the fixture's.
                f.app.lines("db/" + name, {"kept"});
                f.script({"#a", line, "#end"});
                // The file can be fetched, so a command that slipped through would succeed and
                // replace the content, and the checks below would show it.
                f.serve(variant, crlf({"hostile"}));
                const std::string before = f.app.read("db/" + name);
                const std::string list = f.app.read("db/base.inf"), catalog = f.app.read("db/base.lst");
                auto record = [&] {
                    // "-" stands for a missing upgrade.inf, so a record that appears during the
                    // run is noticed as well as one that changes. The file may exist already, as
                    // it can be the name under test.
                    return f.app.exists("db/upgrade.inf") ? f.app.read("db/upgrade.inf") : "-";
                };
                const std::string recorded = record();
                EXPECT_FALSE(f.run());
                ASSERT_EQ(f.platform.messageTexts().size(), 1u);
                // The message shows the name as spelled in the script, which lets the user find
                // the line.
                EXPECT_NE(f.platform.messageTexts()[0].find(variant), std::string::npos);
                EXPECT_EQ(f.http.requests.size(), 1u); // the script only
                EXPECT_EQ(f.app.read("db/" + name), before);
                EXPECT_EQ(f.app.read("db/base.inf"), list);
                EXPECT_EQ(f.app.read("db/base.lst"), catalog);
                EXPECT_EQ(record(), recorded);
                EXPECT_EQ(f.view.end.kind, update::UpdateEnd::Kind::NotDone);
            }
        }
    }
    // The same answer through the call a publisher uses, also for the volume an archive unpacks to.
    EXPECT_FALSE(update::mayTouch(ScriptCommand::FetchData, ".arj").allowed);
    EXPECT_TRUE(update::mayTouch(ScriptCommand::FetchData, "pies.arj").allowed);
    // The server list is no protected file: an update may bring a new one as a service file.
    EXPECT_TRUE(update::mayTouch(ScriptCommand::FetchService, "savable.inf").allowed);
}

// Only the first character of a line is its command.
TEST(ScriptNames, MarkersInsideANameAreLettersOfTheName) {
    ScriptFixture f;
    // "x$c.txt" begins with x and " @c.lst" with a space, so neither is a command; both are passed
    // over without failing the block. In the first two commands the later marks belong to the
    // names.
    f.script({"#a", "$a@b.dat", "^x<y^z.inf", "x$c.txt", " @c.lst", "#end"});
    const std::string volume =
        crlf({"@@@@@-START-@@@@@", "Пирог", "", "", "#####-LIST-######", "Мука 300 г", "@@@@@-STOP-@@@@@@"});
    f.serve("a@b.dat", volume);
    f.serve("x<y^z.inf", crlf({"service"}));
    // Served although it must not be asked for: if it were fetched, it would appear in db/ and in
    // the count of requests.
    f.serve("c.txt", crlf({"never"}));
    f.serve("c.lst", crlf({"never"}));
    ASSERT_TRUE(f.run());
    EXPECT_EQ(f.app.readLines("db/base.lst"), (std::vector<std::string>{"Супы", "\tБорщ"}));
    EXPECT_EQ(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "a@b.dat"}));
    EXPECT_EQ(f.app.read("db/a@b.dat"), volume);
    EXPECT_EQ(f.app.readLines("db/x<y^z.inf"), std::vector<std::string>{"service"});
    EXPECT_FALSE(f.app.exists("db/c.txt"));
    EXPECT_EQ(f.http.requests.size(), 3u);
}

// A volume listed already, in any letter case (Cyrillic too), is replaced in
// place and not listed again; no second file appears beside it.
TEST(ScriptNames, AListedVolumeInAnotherCaseIsThatVolume) {
    ScriptFixture f;
    f.app.volumeList({"vol1.dat", "супы.txt"}).lines("db/супы.txt", {"old"});
    // Three commands for two files: VOL1.DAT and Vol1.Dat both mean the listed vol1.dat, so the
    // later content, "newer", is the one that stays.
    f.script({"#a", "$VOL1.DAT", "$СУПЫ.TXT", "$Vol1.Dat", "#end"});
    f.serve("VOL1.DAT", crlf({"new"}));
    // The address keeps the spelling of the script, so the file is served under its name in
    // capitals although it is stored as супы.txt.
    f.serve(cp1251("СУПЫ.TXT"), crlf({"новые"}));
    f.serve("Vol1.Dat", crlf({"newer"}));
    ASSERT_TRUE(f.run());
    // The list keeps its old spelling and order, which the catalog and the user already know.
    EXPECT_EQ(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "супы.txt"}));
    EXPECT_EQ(f.app.readLines("db/vol1.dat"), std::vector<std::string>{"newer"});
    EXPECT_EQ(f.app.readLines("db/супы.txt"), std::vector<std::string>{"новые"});
    EXPECT_FALSE(f.app.exists("db/VOL1.DAT"));
    EXPECT_FALSE(f.app.exists("db/Vol1.Dat"));
    EXPECT_FALSE(f.app.exists("db/СУПЫ.TXT"));
}

// An archive yields its volume only; the size it unpacks to is capped.
TEST(ScriptArchives, OnlyTheExpectedEntryIsTakenAndItsSizeIsCapped) {
    ScriptFixture f;
    const std::string volume =
        crlf({"@@@@@-START-@@@@@", "Пирог", "", "", "#####-LIST-######", "Тесто", "@@@@@-STOP-@@@@@@"});
    f.app.lines("db/user.inf", {"marks"});
    const std::string dir = f.app.path() + "/arj";
    std::filesystem::create_directories(dir);
    // Of the four entries only PIES.DBA is the volume, found without regard to letter case.
    // user.inf and base.inf would overwrite files of db/, and x/pies.dba has the right name under
    // a path.
    makeArj(dir, "pies.arj",
            {{"user.inf", "hostile\r\n"},
             {"PIES.DBA", volume},
             {"base.inf", "BASE.INF\r\n"},
             {"x/pies.dba", "no"}});
    // 300000 equal letters pack very small, so the archive passes the limit for a fetched file and
    // the unpacked size is what fails.
    makeArj(dir, "bomb.arj", {{"bomb.dba", std::string(300000, 'z')}});
    f.serve("pies.arj", readFile(dir + "/pies.arj"));
    f.serve("bomb.arj", readFile(dir + "/bomb.arj"));
    f.session.maxFileBytes = 100000;

    f.script({"#a", "$pies.arj", "#end"});
    ASSERT_TRUE(f.run());
    // Stored under the name derived from pies.arj, in small letters, not under the spelling inside
    // the archive.
    EXPECT_EQ(f.app.read("db/pies.dba"), volume);
    EXPECT_EQ(f.app.readLines("db/user.inf"), std::vector<std::string>{"marks"});
    EXPECT_EQ(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "pies.dba"}));
    EXPECT_FALSE(f.app.exists("db/x"));
    EXPECT_FALSE(f.app.exists("db/PIES.DBA"));

    f.script({"#b", "$bomb.arj", "#end"});
    EXPECT_FALSE(f.run());
    // The limit of 100000 bytes is shown in units of 1024: 97.7 rounds to 98.
    EXPECT_EQ(f.platform.messageTexts(),
              std::vector<std::string>{
                  "Том bomb.dba в архиве bomb.arj больше допустимых 98 КБ, архив не распакован"});
    EXPECT_FALSE(f.app.exists("db/bomb.dba"));
    EXPECT_EQ(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "pies.dba"}));
    // The archive itself was stored: the update changed db/ and says so.
    EXPECT_EQ(f.view.end.kind, update::UpdateEnd::Kind::Partial);
    // The block is named as unfinished because it had begun to change db/ when it stopped.
    EXPECT_EQ(f.view.end.unfinished, "#b");
}

TEST(ScriptArchives, TheVolumeMustFitTheDiskAndTheLimitHoldsWhateverTheArchiveSays) {
    AppFolderBuilder app;
    const std::string db = app.path() + "/db";
    std::filesystem::create_directories(db);
    makeArj(db, "pies.arj", {{"pies.dba", std::string(5000, 'p')}});
    update::UnpackLimits small;
    // Replaces the query for free space, so the test does not depend on the real disk: 4000 bytes
    // free for a volume of 5000.
    small.freeBytes = [](const std::string&) { return std::int64_t(4000); };
    auto r = update::unpackArchive(db, "pies.arj", "pies.dba", "pies.dba", small, nullptr);
    EXPECT_FALSE(r.ok);
    // Sizes are rounded to whole units of 1024 bytes: 5000 is 4.9 and shown as 5, 4000 is 3.9 and
    // shown as 4.
    EXPECT_EQ(toUtf8(r.message),
              "Недостаточно места на диске для распаковки pies.arj: нужно 5 КБ, свободно 4 КБ");
    EXPECT_FALSE(app.exists("db/pies.dba"));

    // arj may write no more than the limit, whatever the listing said.
    update::UnpackLimits tight;
    // Exactly the size of the volume, so the limit itself is still allowed; one byte less would
    // not be enough.
    tight.maxBytes = 5000;
    EXPECT_TRUE(update::unpackArchive(db, "pies.arj", "pies.dba", "pies.dba", tight, nullptr).ok);
    EXPECT_EQ(app.read("db/pies.dba").size(), 5000u);
}

// How an update that stopped ends: nothing changed, or which blocks it applied.
TEST(ScriptEnd, TellsWhetherAnythingChanged) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
        update::UpdateEnd::Kind kind;
        std::vector<std::string> applied;
        std::string unfinished;
    };
    // The kind depends on whether db/ got new files, not on whether blocks were recorded: an empty
    // block #a is listed as applied, yet the end is NotDone. The unfinished name is filled only if
    // the block that stopped had already changed something. In AppliedBlockThenFailure #b failed
    // on its first command, so it stays empty.
    const Case cases[] = {
        {"FirstCommandFails", {"#a", "^gone.inf", "#end"}, update::UpdateEnd::Kind::NotDone, {}, ""},
        {"EmptyBlockThenFailure",
         {"#a", "#end", "#b", "^gone.inf", "#end"},
         update::UpdateEnd::Kind::NotDone,
         {"#a"},
         ""},
        {"AppliedBlockThenFailure",
         {"#a", "^ok.inf", "#end", "#b", "^gone.inf", "#end"},
         update::UpdateEnd::Kind::Partial,
         {"#a"},
         ""},
        {"BlockStoppedHalfWay",
         {"#a", "^ok.inf", "^gone.inf", "#end"},
         update::UpdateEnd::Kind::Partial,
         {},
         "#a"},
        {"Completed", {"#a", "^ok.inf", "#end"}, update::UpdateEnd::Kind::Completed, {"#a"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptFixture f;
        f.script(c.script);
        // Served in each case, while gone.inf is nowhere served and fails with a 404 wherever a
        // script names it.
        f.serve("ok.inf", crlf({"ok"}));
        f.run();
        // The view hears of the end once, however the run went.
        EXPECT_EQ(f.view.ends, 1);
        EXPECT_EQ(f.view.end.kind, c.kind);
        EXPECT_EQ(f.view.end.applied, c.applied);
        EXPECT_EQ(f.view.end.unfinished, c.unfinished);
        EXPECT_FALSE(f.view.end.aborted);
        // The failing cases all stop at gone.inf, so the reason given to the user must name that
        // file.
        if (c.kind != update::UpdateEnd::Kind::Completed) {
            EXPECT_NE(toUtf8(f.view.end.reason).find("gone.inf"), std::string::npos);
        }
        // The applied blocks are recorded whatever came after them.
        EXPECT_EQ(f.app.exists("db/upgrade.inf") ? f.app.readLines("db/upgrade.inf")
                                                 : std::vector<std::string>(),
                  c.applied);
    }
}

// A script of many blocks: each recorded once, in order, with the same result as block by block.
TEST(ScriptEnd, ManyBlocksAreRecordedInOrder) {
    ScriptFixture f;
    std::vector<std::string> script, names;
    // Makes 3000 empty blocks, #b0 to #b2999. names holds the order in which upgrade.inf must list
    // them.
    for (int i = 0; i < 3000; ++i) {
        names.push_back("#b" + std::to_string(i));
        script.insert(script.end(), {names.back(), "#end"});
    }
    script.insert(script.end(), {"#b7", "^seven.inf", "#end"}); // a later part of block #b7 runs with it
    f.script(script);
    f.serve("seven.inf", crlf({"7"}));
    ASSERT_TRUE(f.run());
    // #b7 stands twice in the script but once in the record, at its first place. Its second part
    // must still run, which the next check shows by seven.inf.
    EXPECT_EQ(f.app.readLines("db/upgrade.inf"), names);
    EXPECT_TRUE(f.app.exists("db/seven.inf"));
    f.http.requests.clear();
    ASSERT_TRUE(f.run());
    // With each block recorded, the second run asks for the script alone; the later part of #b7 is
    // skipped too.
    EXPECT_EQ(f.http.requests.size(), 1u);
}

} // namespace
} // namespace snedar::test
