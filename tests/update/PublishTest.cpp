// Publishing an update folder from two collections, and the update of the
// older collection from it ending byte for byte at the newer one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "common/Cp1251.h"
#include "common/TextFile.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "update/Publish.h"
#include "update/UpdateSession.h"
#include "update/UpdateTestKit.h"

namespace snedar::test {
namespace {

namespace fs = std::filesystem;

// db/ as the collection's keeper sees it: every file but the user's own (the
// server lists among them) and the update's records.
std::map<std::string, std::string> collectionFiles(const std::string& app) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(app + "/db")) {
        const std::string n = e.path().filename().string();
        static const std::set<std::string> own = {"user.inf", "upgrade.inf", "upgrade.run", "base.ndx",
                                                  "base.ndp", "element.inf", "savable.inf", "server_r.inf"};
        // Both sides of a comparison pass through this filter, so names that start with a dot,
        // lock files and the user's own files may differ without failing a test. Any other file
        // that is extra or missing does fail it.
        if (n[0] == '.' || n.ends_with(".lock") || own.count(n))
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        // Read in binary mode, so a difference in line ends alone also counts as a difference.
        files[n] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

void copyDb(const std::string& from, const std::string& to) {
    // The old db/ is removed first; otherwise files of the target that the source lacks would
    // survive the copy and spoil the comparison.
    fs::remove_all(to + "/db");
    fs::copy(from + "/db", to + "/db", fs::copy_options::recursive);
}

// The collection a user has.
void oldCollection(AppFolderBuilder& a) {
    // old.inf is here only to vanish in the newer collection, which tests deletion. The address in
    // savable.inf is the user's own and must outlive an update.
    a.volumeList({"vol1.dat", "vol2.dat"})
        .lines("db/vol1.dat",
               {"@@@@@-START-@@@@@", "Щи", "", "", "#####-LIST-######", "капуста", "@@@@@-STOP-@@@@@@"})
        .lines("db/vol2.dat",
               {"@@@@@-START-@@@@@", "Борщ", "", "", "#####-LIST-######", "свёкла", "@@@@@-STOP-@@@@@@"})
        .lines("db/base.lst", {"Супы", "\tЩи", "\tБорщ"})
        .lines("db/kod.inf", {"460", "РОССИЯ"})
        .lines("db/old.inf", {"уйдёт"})
        .lines("db/savable.inf", {"http://мой.сервер"});
}

// The one the keeper made of it: a volume added, one changed, a list changed,
// a file gone, a new reference file, catalog lines added.
void newCollection(AppFolderBuilder& a, const std::string& newVolume) {
    // Against oldCollection(), vol1.dat gains a line, vol2.dat is the same, newVolume is added at
    // the end of the volume list, base.lst grows by two lines at its end, kod.inf changes,
    // table.inf is new and old.inf is gone. The other address in savable.inf must not reach the
    // user. The counts checked after publishing rest on these differences.
    a.volumeList({"vol1.dat", "vol2.dat", newVolume})
        .lines("db/vol1.dat", {"@@@@@-START-@@@@@", "Щи", "", "", "#####-LIST-######", "капуста", "морковь",
                               "@@@@@-STOP-@@@@@@"})
        .lines("db/vol2.dat",
               {"@@@@@-START-@@@@@", "Борщ", "", "", "#####-LIST-######", "свёкла", "@@@@@-STOP-@@@@@@"})
        .lines("db/" + newVolume,
               {"@@@@@-START-@@@@@", "Пирог", "", "", "#####-LIST-######", "мука", "@@@@@-STOP-@@@@@@"})
        .lines("db/base.lst", {"Супы", "\tЩи", "\tБорщ", "Выпечка", "\tПирог"})
        .lines("db/kod.inf", {"460", "РОССИЯ", "482", "УКРАИНА"})
        .lines("db/table.inf", {"Духовка", "duhovka.inf"})
        .lines("db/savable.inf", {"http://сервер.хранителя"});
}

// Applies the update folder to app as the window's local update does.
struct LocalUpdate {
    explicit LocalUpdate(const std::string& app, const std::string& folder)
        : session(app, platform.platform(), http, timer, view) {
        session.localUpdate = true;
        session.localFolder = folder;
        session.localPauseMs = 0;
    }
    // start() returning true is not taken as enough: the session must also have reached stage 4,
    // the stage of an update that ran to its end.
    bool run() { return session.start() && session.stageReached() == 4; }
    FakePlatform platform;
    FakeTimer timer;
    FakeHttp http{&timer};
    RecordingView view;
    // Has to stay the last member. Its constructor takes platform, http, timer and view, and
    // members are constructed in the order they are declared; http needs timer above it for the
    // same reason.
    update::UpdateSession session;
};

class PublishAndUpdate : public ::testing::TestWithParam<bool> {};

TEST_P(PublishAndUpdate, LeavesTheOldCollectionByteForByteTheNewOne) {
    const bool arj = GetParam();
    AppFolderBuilder older, newer, out, user;
    oldCollection(older);
    // With packing on, the volume is a .dba file that goes out inside pies.arj, and the update
    // unpacks it again. Without packing pies.txt is sent as it is.
    newCollection(newer, arj ? "pies.dba" : "pies.txt");
    copyDb(older.path(), user.path());
    // Written after the copy, because copyDb() clears the whole db/ folder of its target.
    user.lines("db/user.inf", {"личное"}).lines("db/savable.inf", {"http://мой.сервер"});
    const std::string folder = out.path() + "/snedup";

    auto r = update::publishUpdate(older.path(), newer.path(), folder, {arj});
    ASSERT_TRUE(r.ok) << (r.messages.empty() ? "" : toUtf8(r.messages.front()));
    // The new volume is counted here and not among the replaced files.
    EXPECT_EQ(r.volumesAdded, 1);
    EXPECT_EQ(r.filesReplaced, 3); // vol1.dat, kod.inf and the new table.inf
    EXPECT_EQ(r.filesDeleted, 1);
    // The two lines are "Выпечка" and "\tПирог", the part of base.lst past the old end.
    EXPECT_EQ(r.catalogLines, 2);
    const auto script = out.readLines("snedup/index.db");
    ASSERT_GE(script.size(), 2u);
    // rfind with position 0 matches only at the start of the line, so this tests the beginning and
    // leaves the rest of the heading open.
    EXPECT_EQ(script.front().rfind("#Обновление 1 от ", 0), 0u) << script.front();
    EXPECT_EQ(script.back(), "#end");
    EXPECT_EQ(out.exists("snedup/pies.arj"), arj);

    LocalUpdate u(user.path(), folder);
    ASSERT_TRUE(u.run()) << (u.platform.messageTexts().empty() ? "" : u.platform.messageTexts().front());
    // The real proof: the folder that was published, run as an update over the old files, must
    // give the new ones with no byte of difference.
    EXPECT_EQ(collectionFiles(user.path()), collectionFiles(newer.path()));
    EXPECT_EQ(user.read("db/savable.inf"), crlf({"http://мой.сервер"})); // the user's own servers stay
    EXPECT_EQ(user.read("db/user.inf"), crlf({"личное"}));
}

INSTANTIATE_TEST_SUITE_P(Packing, PublishAndUpdate, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "ArjVolumes" : "PlainVolumes"; });

TEST(Publish, ASecondStepAddsABlockThatUsersWhoMissedTheFirstGetWithIt) {
    AppFolderBuilder older, first, second, out, missed, kept;
    oldCollection(older);
    newCollection(first, "pies.txt");
    newCollection(second, "pies.txt");
    // Starts as a copy of the first step and overrides four files: one more volume in the list,
    // the volume itself, two more catalog lines and a longer kod.inf. kod.inf thus changes in both
    // steps.
    second.volumeList({"vol1.dat", "vol2.dat", "pies.txt", "cakes.txt"})
        .lines("db/cakes.txt",
               {"@@@@@-START-@@@@@", "Торт", "", "", "#####-LIST-######", "крем", "@@@@@-STOP-@@@@@@"})
        .lines("db/base.lst", {"Супы", "\tЩи", "\tБорщ", "Выпечка", "\tПирог", "Торты", "\tТорт"})
        .lines("db/kod.inf", {"460", "РОССИЯ", "482", "УКРАИНА", "481", "БЕЛАРУСЬ"});
    const std::string folder = out.path() + "/snedup";
    // Two users with the same start: missed skips the first step and later gets both at once, kept
    // applies them one by one. Both must end alike.
    copyDb(older.path(), missed.path());
    copyDb(older.path(), kept.path());

    ASSERT_TRUE(update::publishUpdate(older.path(), first.path(), folder, {}).ok);
    ASSERT_TRUE(LocalUpdate(kept.path(), folder).run());
    // The keeper must start the second step from the first step's collection.
    auto wrong = update::publishUpdate(older.path(), second.path(), folder, {});
    // The folder already holds the step that leads to first, so a step starting from older would
    // not fit users who have applied it.
    EXPECT_FALSE(wrong.ok);
    ASSERT_TRUE(update::publishUpdate(first.path(), second.path(), folder, {}).ok);

    ASSERT_TRUE(LocalUpdate(missed.path(), folder).run());
    ASSERT_TRUE(LocalUpdate(kept.path(), folder).run());
    const auto want = collectionFiles(second.path());
    EXPECT_EQ(collectionFiles(missed.path()), want);
    EXPECT_EQ(collectionFiles(kept.path()), want); // no catalog line twice
    // One line for each applied block. The first step's line makes the second run skip that block.
    EXPECT_EQ(kept.readLines("db/upgrade.inf").size(), 2u);
    int blocks = 0;
    // The comparison gives true or false, which adds 1 or 0. The "#end" lines do not begin with
    // this text and are not counted.
    for (const auto& l : out.readLines("snedup/index.db"))
        blocks += l.rfind("#Обновление", 0) == 0;
    EXPECT_EQ(blocks, 2);
}

struct RefusalCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table may not capture anything; whatever a
    // case needs must be written inside it.
    void (*change)(AppFolderBuilder& newer);
    const char* says; // part of a message, UTF-8
};

class PublishRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PublishRefuses, WithAMessageAndWritesNothing) {
    const RefusalCase& c = GetParam();
    AppFolderBuilder older, newer, out;
    oldCollection(older);
    newCollection(newer, "pies.txt");
    // Spoils one thing in a collection that would otherwise be published, so the refusal can only
    // come from that change.
    c.change(newer);
    auto r = update::publishUpdate(older.path(), newer.path(), out.path() + "/snedup", {});
    EXPECT_FALSE(r.ok);
    std::string all;
    for (const auto& m : r.messages)
        all += toUtf8(m) + "\n";
    EXPECT_NE(all.find(c.says), std::string::npos) << all;
    // The script is what makes a folder an update. As it is absent, a user cannot pick up a
    // half-made step.
    EXPECT_FALSE(out.exists("snedup/index.db"));
}

// Each row is something an update cannot carry over exactly. $ and # have a meaning in the script.
// Index.db clashes with the script's own name in another letter case. Received text gets CR LF
// ends, so a file with LF alone would arrive changed, and an empty file is refused on arrival.
INSTANTIATE_TEST_SUITE_P(
    Cases, PublishRefuses,
    ::testing::Values(
        RefusalCase{"NameTheScriptReadsAsACommand", [](AppFolderBuilder& a) { a.lines("db/a$b.inf", {"x"}); },
                    "знак $"},
        RefusalCase{"NameWithABlockMark", [](AppFolderBuilder& a) { a.lines("db/new#1.txt", {"x"}); },
                    "знак #"},
        RefusalCase{"NameOfTheUpdateFolder", [](AppFolderBuilder& a) { a.lines("db/Index.db", {"x"}); },
                    "занято"},
        RefusalCase{"VolumesReordered",
                    [](AppFolderBuilder& a) {
                        // An update adds new volume names at the end of base.inf. It cannot swap
                        // lines that are already there.
                        a.volumeList({"vol2.dat", "vol1.dat", "pies.txt"});
                    },
                    "base.inf"},
        RefusalCase{"VolumeListedTwice",
                    [](AppFolderBuilder& a) {
                        a.volumeList({"vol1.dat", "vol2.dat", "pies.txt", "pies.txt"});
                    },
                    "дважды"},
        RefusalCase{"ListedVolumeMissing",
                    [](AppFolderBuilder& a) {
                        a.volumeList({"vol1.dat", "vol2.dat", "pies.txt", "нет.txt"});
                    },
                    "нет в папке"},
        RefusalCase{"CatalogChangedInside",
                    [](AppFolderBuilder& a) {
                        // "\tБорщ" is missing from the middle. Catalog lines can only be appended,
                        // so the new base.lst must begin with the whole old one.
                        a.lines("db/base.lst", {"Супы", "\tЩи", "Выпечка", "\tПирог"});
                    },
                    "base.lst"},
        RefusalCase{"LinesEndedByLfAlone", [](AppFolderBuilder& a) { a.bytes("db/kod.inf", "460\n"); },
                    "CR LF"},
        RefusalCase{"EmptyFile", [](AppFolderBuilder& a) { a.bytes("db/kod.inf", ""); }, "пуст"},
        RefusalCase{"FolderInDb", [](AppFolderBuilder& a) { a.lines("db/sub/x.inf", {"x"}); }, "папки"}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(Publish, RefusesAFolderThatHoldsSomethingElse) {
    AppFolderBuilder older, newer, out;
    oldCollection(older);
    newCollection(newer, "pies.txt");
    // A folder with files but no index.db is not an update folder, so publishing must leave it
    // alone rather than mix its files in.
    out.lines("snedup/notes.txt", {"не обновление"});
    EXPECT_FALSE(update::publishUpdate(older.path(), newer.path(), out.path() + "/snedup", {}).ok);
    EXPECT_FALSE(out.exists("snedup/index.db"));
}

TEST(Publish, TheNameCheckRefusesWhatLeavesTheFolderOrRunsAsACommand) {
    // An empty name, names that lead to another folder, script marks, and a carriage return, which
    // would break the script line in two. The publisher is stricter than the script walk, which
    // accepts such marks inside a name.
    for (const char* bad : {"", "..", "a/b", "a\\b", "x<y", "x@y", "x^y", "x#y", "a\rb"})
        EXPECT_TRUE(update::refusedUpdateName(bad)) << bad;
    // Spaces and Windows-1251 letters are allowed; the last name is "том.txt" in that encoding.
    for (const char* good : {"vol1.dat", "pies.arj", "base 2.txt", "\xf2\xee\xec.txt"})
        EXPECT_FALSE(update::refusedUpdateName(good)) << good;
}

} // namespace
} // namespace snedar::test
