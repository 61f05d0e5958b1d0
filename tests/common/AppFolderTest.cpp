/*
 * Checks where the program keeps its application folder and how that folder is filled from the
 * shipped one. A table drives planAppFolder over small installed, portable and damaged trees. The
 * seeding tests then copy a larger sample and compare whole trees by path and bytes: after a
 * repeated start, on a full disk, after a kill and with several starts at once. Limits and kills
 * are applied in forked children, so the test process itself is not affected, and the parent
 * judges what they left on disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/AppFolder.h"
#include "support/AppFolderBuilder.h"

namespace snedar {
namespace {

namespace fs = std::filesystem;
using test::AppFolderBuilder;
using Kind = AppFolderPlan::Kind;

// Every regular file under root with its bytes, the list of shipped files left out.
std::map<std::string, std::string> contents(const std::string& root) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        // Only regular files are collected, so an empty folder leaves no trace in the map and
        // needs a check of its own.
        if (!e.is_regular_file() || e.path().filename() == kShippedListName)
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        // Keys are relative to root, which makes the maps of two different folders directly
        // comparable.
        all[fs::relative(e.path(), root).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
}

void write(const std::string& path, const std::string& bytes) {
    // Parents are created as needed, and an existing file is replaced as a whole.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Names in the folder that seeding leaves beside the application folder.
std::vector<std::string> leftovers(const std::string& parent) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(parent)) {
        // Only the direct entries of parent are examined, which is where a seed keeps its
        // unfinished copy under a name with ".new-".
        if (e.path().filename().string().find(".new-") != std::string::npos)
            names.push_back(e.path().filename().string());
    }
    return names;
}

// An expected folder without a leading "@" is compared as it stands, as with
// "$HOME/.local/share/snedar".
struct PlanCase {
    const char* name;
    const char* exe; // relative to the fixture root
    bool writable;
    const char* xdg; // "@" stands for the fixture root
    const char* home;
    Kind kind;
    const char* folder; // expected, "@" for the root
    const char* shipped;
};

class AppFolderPlanTest : public ::testing::TestWithParam<PlanCase> {};

std::string at(const std::string& root, const char* s) {
    // Only a leading "@" is replaced: with root /tmp/a, "@/home" becomes /tmp/a/home. An empty
    // string stays empty and so can stand for an unset variable.
    std::string t = s;
    if (!t.empty() && t[0] == '@')
        t = root + t.substr(1);
    return t;
}

TEST_P(AppFolderPlanTest, ChoosesTheFolder) {
    const PlanCase& c = GetParam();
    AppFolderBuilder root;
    // The portable tree has db beside the executable, and usr has it under share/snedar. The opt
    // tree has no share folder at all, while the damaged one has the folder but lacks db/base.inf.
    root.bytes("portable/db/base.inf", "vol1.dat\r\n")
        .bytes("usr/share/snedar/db/base.inf", "vol1.dat\r\n")
        .bytes("usr/bin/snedar", "")
        .bytes("opt/bin/snedar", "")
        .bytes("damaged/share/snedar/db/base.lst", "")
        .bytes("damaged/bin/snedar", "");
    AppFolderInputs in{root.file(c.exe), c.writable, at(root.path(), c.xdg), at(root.path(), c.home)};
    AppFolderPlan plan = planAppFolder(in);
    EXPECT_EQ(plan.kind, c.kind);
    EXPECT_EQ(plan.folder, at(root.path(), c.folder));
    EXPECT_EQ(plan.shipped, at(root.path(), c.shipped));
    // A reason is given for NoUserFolder and for no other kind.
    EXPECT_EQ(plan.reason.empty(), c.kind != Kind::NoUserFolder) << plan.reason;
}

// A slash at the end of a given folder does not double in the result. Relative values are not
// used: a relative XDG folder falls back to the home folder, and a relative home counts as none.
// For NoShippedFolder the folder field holds the path of the base.inf that was looked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppFolderPlanTest,
    ::testing::Values(PlanCase{"Portable", "portable", true, "", "@/home", Kind::Portable, "@/portable", ""},
                      PlanCase{"ReadOnlyPortableIsItsOwnShippedFolder", "portable", false, "", "@/home",
                               Kind::PerUser, "@/home/.local/share/snedar", "@/portable"},
                      PlanCase{"InstalledUnderHome", "usr/bin", true, "", "@/home/", Kind::PerUser,
                               "@/home/.local/share/snedar", "@/usr/share/snedar"},
                      PlanCase{"InstalledUnderXdgDataHome", "usr/bin", false, "@/data/", "@/home",
                               Kind::PerUser, "@/data/snedar", "@/usr/share/snedar"},
                      PlanCase{"RelativeXdgDataHomeIsIgnored", "usr/bin", false, "data", "@/home",
                               Kind::PerUser, "@/home/.local/share/snedar", "@/usr/share/snedar"},
                      PlanCase{"NoHome", "usr/bin", false, "", "", Kind::NoUserFolder,
                               "$HOME/.local/share/snedar", "@/usr/share/snedar"},
                      PlanCase{"RelativeHome", "usr/bin", false, "", "home", Kind::NoUserFolder,
                               "$HOME/.local/share/snedar", "@/usr/share/snedar"},
                      PlanCase{"NoShippedFolder", "opt/bin", true, "", "@/home", Kind::NoShippedFolder,
                               "@/opt/share/snedar/db/base.inf", ""},
                      PlanCase{"DamagedShippedFolder", "damaged/bin", true, "", "@/home",
                               Kind::NoShippedFolder, "@/damaged/share/snedar/db/base.inf", ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A shipped folder of a few hundred files, big enough for a kill to land mid-copy.
void shipSample(AppFolderBuilder& shipped, int volumes) {
    shipped.bytes("db/base.inf", "vol1.dat\r\n").bytes("db/супы.txt", "борщ").bytes("html/index.htm", "<p>");
    // Each volume is 64 KiB plus its own number, so a volume copied under the wrong name shows up
    // in the comparison.
    std::string chunk(64 * 1024, 'x');
    for (int i = 0; i < volumes; ++i)
        shipped.bytes("db/vol" + std::to_string(i) + ".dat", chunk + std::to_string(i));
    for (int i = 0; i < 200; ++i)
        shipped.bytes("skins/s" + std::to_string(i) + ".bmp", std::to_string(i));
    // An empty folder has to be copied too, which contents cannot show.
    fs::create_directories(shipped.file("comment"));
}

// Added files are placed by a rename that refuses to replace, or by a hard link.
class AppFolderAdd : public ::testing::TestWithParam<bool> {
protected:
    // The switch is not tied to one test object, so TearDown sets it back; otherwise the tests
    // after these would also place files by link.
    void SetUp() override { placeAddedFilesByLink(GetParam()); }
    void TearDown() override { placeAddedFilesByLink(false); }
};

TEST_P(AppFolderAdd, FirstStartCopiesEverythingLaterStartsOnlyAddWhatIsNew) {
    AppFolderBuilder shipped, home;
    shipSample(shipped, 3);
    const std::string folder = home.file(".local/share/snedar");

    ASSERT_TRUE(seedAppFolder(shipped.path(), folder).ok);
    EXPECT_EQ(contents(folder), contents(shipped.path()));
    EXPECT_TRUE(fs::is_directory(folder + "/comment"));

    // The user's own files, an update's change and a file the update removed.
    write(folder + "/userbase.db", "####\r\nМой борщ\r\n");
    // Changes to existing files, an added file and removals are mixed here, so that the second
    // seed meets all of them at once.
    write(folder + "/db/base.inf", "vol1.dat\r\nvol9.dat\r\n");
    fs::remove(folder + "/db/vol2.dat");
    fs::remove_all(folder + "/comment");
    // A newer package: one file more and one changed.
    write(shipped.file("db/new.dat"), "new");
    write(shipped.file("html/index.htm"), "<p>v2");
    auto before = contents(folder);

    ASSERT_TRUE(seedAppFolder(shipped.path(), folder).ok);
    auto after = contents(folder);
    EXPECT_EQ(after["db/new.dat"], "new");
    after.erase("db/new.dat");
    // Apart from the new file nothing has changed: vol2.dat stays removed, index.htm keeps its old
    // text and the user's files are untouched.
    EXPECT_EQ(after, before);
    // Folders are treated differently from files: the removed empty folder is back.
    EXPECT_TRUE(fs::is_directory(folder + "/comment"));
    EXPECT_TRUE(leftovers(home.file(".local/share")).empty());
}

TEST_P(AppFolderAdd, AFolderMadeBySomeoneElseGetsOnlyWhatItLacks) {
    AppFolderBuilder shipped, home;
    shipSample(shipped, 1);
    // This folder exists before any seed has run on it, so the file already there has to be kept
    // while the others are added.
    write(home.file("snedar/db/base.inf"), "mine\r\n");
    ASSERT_TRUE(seedAppFolder(shipped.path(), home.file("snedar")).ok);
    EXPECT_EQ(home.read("snedar/db/base.inf"), "mine\r\n");
    EXPECT_EQ(home.read("snedar/db/супы.txt"), "борщ");
}

INSTANTIATE_TEST_SUITE_P(Placing, AppFolderAdd, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "ByLink" : "ByRename"; });

TEST(AppFolderSeed, WhatStandsInTheWayIsNamed) {
    AppFolderBuilder shipped, home;
    shipSample(shipped, 1);
    // One file stands where a parent folder is needed, the other exactly where the application
    // folder itself should be.
    home.bytes("file", "x").bytes("snedar", "x");
    SeedResult underFile = seedAppFolder(shipped.path(), home.file("file/share/snedar"));
    EXPECT_FALSE(underFile.ok);
    EXPECT_NE(underFile.reason.find(home.file("file")), std::string::npos) << underFile.reason;
    SeedResult isFile = seedAppFolder(shipped.path(), home.file("snedar"));
    EXPECT_FALSE(isFile.ok);
    EXPECT_FALSE(isFile.reason.empty());
    // The file in the way must survive the failed seed.
    EXPECT_EQ(home.read("snedar"), "x");
}

// Runs a seed in a child whose files may not grow past limit bytes (a full disk).
SeedResult seedWithDiskLimit(const std::string& shipped, const std::string& folder, rlim_t limit) {
    int pipefd[2];
    EXPECT_EQ(::pipe(pipefd), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipefd[0]);
        // By default SIGXFSZ would kill the child at the limit. Ignored, it lets the write fail
        // with an error that the seed can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit is lowered too, and an unprivileged process cannot raise it again, which
        // is why this runs in a child.
        rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
        SeedResult s = seedAppFolder(shipped, folder);
        // The result travels as one string: "1" or "0" first, then the reason.
        std::string out = (s.ok ? "1" : "0") + s.reason;
        ssize_t ignored = ::write(pipefd[1], out.data(), out.size());
        (void)ignored;
        ::_exit(0);
    }
    ::close(pipefd[1]);
    std::string got;
    char buf[512];
    // The loop ends when no write end is left open, so the parent has to close its own copy first.
    // Reading before waitpid keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;)
        got.append(buf, static_cast<std::size_t>(n));
    ::close(pipefd[0]);
    ::waitpid(pid, nullptr, 0);
    // A child that died without reporting gives an empty string, which counts as a failure without
    // a reason.
    return {!got.empty() && got[0] == '1', got.empty() ? "" : got.substr(1)};
}

TEST(AppFolderSeed, AFullDiskLeavesNoFolderAndSaysWhy) {
    AppFolderBuilder shipped, home;
    shipSample(shipped, 3);
    const std::string folder = home.file("snedar");
    // The small files fit under 16 KiB, but a 64 KiB volume does not, so the copy breaks off part
    // way.
    SeedResult full = seedWithDiskLimit(shipped.path(), folder, 16 * 1024);
    EXPECT_FALSE(full.ok);
    EXPECT_NE(full.reason.find("нет места на диске"), std::string::npos) << full.reason;
    // The user is not shown the temporary name of the unfinished copy.
    EXPECT_EQ(full.reason.find(".new-"), std::string::npos) << full.reason;
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(leftovers(home.path()).empty());

    // Adding a new file to an existing folder on a full disk fails the same way.
    ASSERT_TRUE(seedAppFolder(shipped.path(), folder).ok);
    write(shipped.file("db/big.dat"), std::string(64 * 1024, 'b'));
    EXPECT_FALSE(seedWithDiskLimit(shipped.path(), folder, 16 * 1024).ok);
    EXPECT_FALSE(fs::exists(folder + "/db/big.dat"));
    // The failed attempt does not stand in the way of the next one, which adds the file that was
    // missing.
    ASSERT_TRUE(seedAppFolder(shipped.path(), folder).ok);
    EXPECT_EQ(contents(folder), contents(shipped.path()));
}

TEST(AppFolderSeed, AStartKilledAtAnyMomentLeavesNoFolderOrAWholeOne) {
    AppFolderBuilder shipped;
    shipSample(shipped, 20);
    const auto expected = contents(shipped.path());
    // Kills spread over the time a whole copy takes here, and a little past it.
    useconds_t copyTime = 0;
    {
        AppFolderBuilder scratch;
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(seedAppFolder(shipped.path(), scratch.file("snedar")).ok);
        copyTime = static_cast<useconds_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // The delay is drawn from 0 to 1.25 times the measured copy time, so a copy of 40 000
    // microseconds is killed somewhere within 50 000. The generator's seed is fixed, but the
    // measured time still varies from run to run.
    std::mt19937 rng(16);
    int whole = 0, none = 0;
    for (int run = 0; run < 20; ++run) {
        AppFolderBuilder home;
        const std::string folder = home.file("snedar");
        pid_t pid = ::fork();
        if (pid == 0) {
            (void)seedAppFolder(shipped.path(), folder); // killed part way: the parent judges the folder
            ::_exit(0);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, copyTime + copyTime / 4)(rng));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (fs::exists(folder)) {
            ++whole;
            // If the folder is there at all it must be complete, so it may appear under its final
            // name only after the last file is copied.
            EXPECT_EQ(contents(folder), expected) << "run " << run;
        } else {
            ++none;
        }
        // The next start must succeed after either outcome and also clear away what the killed one
        // left beside the folder.
        ASSERT_TRUE(seedAppFolder(shipped.path(), folder).ok);
        EXPECT_EQ(contents(folder), expected) << "run " << run;
        EXPECT_TRUE(leftovers(home.path()).empty()) << "run " << run;
    }
    // The counts are recorded and not checked, because timing decides how many runs fall on each
    // side.
    RecordProperty("whole", whole);
    RecordProperty("none", none);
}

TEST(AppFolderSeed, StartsAtTheSameTimeAllGetTheOneFolder) {
    AppFolderBuilder shipped, home;
    shipSample(shipped, 10);
    const std::string folder = home.file("snedar");
    std::vector<pid_t> kids;
    // The children are all started before any is waited for, so their copies can overlap. Each
    // reports through its exit code.
    for (int i = 0; i < 4; ++i) {
        pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(seedAppFolder(shipped.path(), folder).ok ? 0 : 1);
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal has no exit code, so WIFEXITED is checked first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(contents(folder), contents(shipped.path()));
}

TEST(AppFolder, ModulesAreBesideTheExecutableOrInTheLibraryFolder) {
    AppFolderBuilder root;
    root.bytes("app/m.so", "");
    EXPECT_EQ(helperModulePath(root.file("app"), "m.so"), root.file("app/m.so"));
    const std::string installed = helperModulePath(root.file("usr/bin"), "m.so");
    // A match of rfind at position 0 means that the path begins with the library folder.
    EXPECT_EQ(installed.rfind(root.file("usr/lib/"), 0), 0u) << installed;
    // The ending "/snedar/m.so" is 12 characters long. What stands between it and usr/lib is left
    // open.
    EXPECT_EQ(installed.substr(installed.size() - 12), "/snedar/m.so");
}

} // namespace
} // namespace snedar
