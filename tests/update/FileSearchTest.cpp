// The automatic search for the update script.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "support/AppFolderBuilder.h"
#include "update/FileSearch.h"

namespace snedar::test {
namespace {

using update::FileSearch;

// Records what the search reports and stops it from inside a callback. It must be given the same
// search that is run with it, or its stop goes to another object.
class Events : public update::FileSearchEvents {
public:
    explicit Events(FileSearch& s, bool stopAtFirst = true) : m_search(s), m_stopAtFirst(stopAtFirst) {}
    std::vector<std::string> folders, found;
    bool finished = false;
    // A negative value never stops. A value of 3 stops on entering the third folder, the starting
    // one included.
    int stopAfterFolders = -1;
    void folderEntered(const std::string& f) override {
        folders.push_back(f);
        if (stopAfterFolders >= 0 && static_cast<int>(folders.size()) >= stopAfterFolders)
            m_search.stop();
    }
    void fileFound(const std::string& folder, const std::string& name) override {
        // The folder comes with its closing slash, so joining the two gives the full path.
        found.push_back(folder + name);
        if (m_stopAtFirst)
            m_search.stop();
    }
    void searchFinished() override { finished = true; }

private:
    FileSearch& m_search;
    bool m_stopAtFirst;
};

// Each case runs with the types the listing reports and with every type asked.
class FileSearchWalk : public ::testing::TestWithParam<bool> {};

TEST_P(FileSearchWalk, DepthFirstFindsTheFirstInAnyLetterCase) {
    AppFolderBuilder t;
    const std::string r = t.path();
    // Folder names sorted by the file system are not guaranteed: one branch at a time decides.
    t.bytes("a/deep/er/Index.DB", "x").bytes("a/deep/er/more/index.db", "y").bytes("b/index.db", "z");
    // Names that merely begin with the wanted one must not match.
    t.bytes("a/index.dbx", "no").bytes("a/deep/index.db.bak", "no");
    std::filesystem::create_directories(r + "/a/deep/index.db"); // a folder of that name is not the script
    std::filesystem::create_symlink(r + "/b", r + "/a/link");    // not followed
    ASSERT_EQ(::mkfifo((r + "/a/INDEX.db").c_str(), 0644), 0);   // nor is a pipe

    FileSearch search;
    search.statEveryEntry(GetParam());
    Events all(search, false);
    // Starts in "a" without a closing slash; the second search below starts with one. Both must
    // report the same paths.
    search.run(r + "/a", "index.db", all, nullptr);
    EXPECT_TRUE(all.finished);
    EXPECT_EQ(all.found,
              (std::vector<std::string>{r + "/a/deep/er/Index.DB", r + "/a/deep/er/more/index.db"}));
    EXPECT_EQ(all.folders.front(), r + "/a/");
    // Each folder is reported before the folders below it.
    auto pos = [&](const std::string& f) {
        // Gives the place of a folder in the order of entry. A folder that was never entered gets
        // the length of the list, which fails the comparison when it should have come first.
        return std::find(all.folders.begin(), all.folders.end(), r + f) - all.folders.begin();
    };
    EXPECT_LT(pos("/a/deep/"), pos("/a/deep/er/"));
    EXPECT_LT(pos("/a/deep/er/"), pos("/a/deep/er/more/"));
    // Folder "b" lies outside the start and can be reached only through the link, so its absence
    // shows that the link was not followed.
    EXPECT_EQ(std::count(all.folders.begin(), all.folders.end(), r + "/b/"), 0);

    FileSearch first;
    first.statEveryEntry(GetParam());
    Events one(first);
    first.run(r + "/a/", "index.db", one, nullptr);
    EXPECT_EQ(one.found, (std::vector<std::string>{r + "/a/deep/er/Index.DB"}));
    // The end is reported after a stop too, so a caller can rely on it to tidy up.
    EXPECT_TRUE(one.finished);
    EXPECT_TRUE(first.stopped());
}

// The flag becomes the end of the test's name: Listed for false, Asked for true.
INSTANTIATE_TEST_SUITE_P(EntryTypes, FileSearchWalk, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "Asked" : "Listed"; });

TEST(FileSearch, StopsAtAnyEntryAndEndsOnAFolderItCannotOpen) {
    AppFolderBuilder t;
    for (int i = 0; i < 30; ++i)
        std::filesystem::create_directories(t.path() + "/d" + std::to_string(i) + "/sub");
    t.bytes("d29/sub/index.db", "x");
    FileSearch search;
    Events stopped(search);
    // The starting folder counts as the first, so two more are entered. Even if the order of
    // listing led straight to d29/sub as the third, the stop comes before its file is reported.
    stopped.stopAfterFolders = 3;
    search.run(t.path(), "index.db", stopped, nullptr);
    EXPECT_EQ(stopped.folders.size(), 3u);
    EXPECT_TRUE(stopped.found.empty());
    EXPECT_TRUE(stopped.finished);

    // A folder that cannot be opened: nothing reported but the end.
    FileSearch again;
    Events events(again);
    again.run(t.path() + "/missing", "index.db", events, nullptr);
    EXPECT_TRUE(events.folders.empty());
    EXPECT_TRUE(events.finished);
}

TEST(FileSearch, RootOfTheFileSystem) {
    AppFolderBuilder t;
    struct stat a {
    }, b{};
    // The root has to lie on the same device as the folder and also be a leading part of its path.
    std::string root = FileSearch::fileSystemRoot(t.path());
    ASSERT_EQ(root.back(), '/');
    ASSERT_EQ(::stat(root.c_str(), &a), 0);
    ASSERT_EQ(::stat(t.path().c_str(), &b), 0);
    EXPECT_EQ(a.st_dev, b.st_dev);
    // The closing slash is cut off before the comparison, except for "/" itself, which would
    // otherwise become empty and match everything.
    EXPECT_EQ(t.path().rfind(root == "/" ? "/" : root.substr(0, root.size() - 1), 0), 0u);
    // /proc is mounted separately on Linux, so the climb has to end there and not at "/".
    EXPECT_EQ(FileSearch::fileSystemRoot("/proc/self"), "/proc/");
}

TEST(FileSearchRoots, OneSearchOverTheRootsInOrderDepthLimited) {
    AppFolderBuilder t;
    const std::string r = t.path();
    // With a depth of 3, usb/UPGRADE is two folders below the root and is reached, while usb/a/b/c
    // is four below and is not.
    t.bytes("media/usb/UPGRADE/index.db", "m").bytes("media/usb/a/b/c/index.db", "too deep");
    t.bytes("disk/upd/index.db", "d");
    FileSearch search;
    int finishes = 0;
    // Counts the ends instead of just noting one, since a report for every root would look the
    // same in a flag.
    struct Counting : Events {
        using Events::Events;
        int* finishes = nullptr;
        void searchFinished() override { ++*finishes; }
    } counting(search, false);
    counting.finishes = &finishes;
    // The first root does not exist. It must be passed over without ending the search or adding an
    // end of its own.
    search.run({{r + "/nowhere", true, 3}, {r + "/media", true, 3}, {r + "/disk", false, -1}}, "index.db",
               counting, nullptr);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(counting.found,
              (std::vector<std::string>{r + "/media/usb/UPGRADE/index.db", r + "/disk/upd/index.db"}));
    // A stop ends every root.
    Events first(search, true);
    // The same search object is run again, now stopped at its first find, so the disk must not be
    // reached.
    search.run({{r + "/media", true, 3}, {r + "/disk", false, -1}}, "index.db", first, nullptr);
    EXPECT_EQ(first.found, std::vector<std::string>{r + "/media/usb/UPGRADE/index.db"});
    EXPECT_TRUE(first.finished);
}

struct UpdateFolderCase {
    const char* name;
    // Lines of the script. A file named after "$", "@" or "^" has to be present, whereas the one
    // after "<" may be absent, as the AllThere case shows with old.txt.
    std::vector<std::string> script;
    std::vector<std::string> files; // beside it
    bool complete;
};

class UpdateFolderIsComplete : public ::testing::TestWithParam<UpdateFolderCase> {};

TEST_P(UpdateFolderIsComplete, WhenEveryNamedFileIsThere) {
    AppFolderBuilder t;
    t.lines("upd/Index.db", GetParam().script);
    for (const auto& f : GetParam().files)
        t.lines("upd/" + f, {"x"});
    // The folder is passed with its closing slash, the form in which the search reports it.
    EXPECT_EQ(update::isCompleteUpdateFolder(t.path() + "/upd/"), GetParam().complete);
}

// PIES.TXT answers for pies.txt, so letter case does not matter here either. A script that names
// no file at all, like the web page, is not an update, although nothing is missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateFolderIsComplete,
    ::testing::Values(
        UpdateFolderCase{"AllThere",
                         {"#1", "$pies.txt", "@cat.lst", "^help.inf", "<old.txt", "#end"},
                         {"PIES.TXT", "cat.lst", "help.inf"},
                         true},
        UpdateFolderCase{"OneMissing", {"#1", "$pies.txt", "@cat.lst", "#end"}, {"pies.txt"}, false},
        UpdateFolderCase{"AWebPage", {"<html>", "<body>", "</html>"}, {}, false},
        UpdateFolderCase{"ANameLeavingTheFolder", {"#1", "$../pies.txt", "#end"}, {"pies.txt"}, false},
        UpdateFolderCase{"NoScript", {}, {}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace snedar::test
