/*
 * Checks how the lines of snedar.ini and proxy.inf become settings and how settings go back to
 * disk. A table of line lists is run through the parser without touching a file, and the remaining
 * tests work in a fresh application folder, reading, writing and comparing exact bytes. Together
 * they separate a missing file from an empty one and both from a file that is cut short, since
 * these give different results.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/Proxy.h"
#include "app/Settings.h"
#include "support/AppFolderBuilder.h"

using snedar::app::Settings;
using snedar::test::AppFolderBuilder;

namespace {

// The expected flags follow the order of the lines in a group: two flags, the pictures folder,
// then two more flags.
struct IniCase {
    const char* name;
    std::vector<std::string> lines;
    bool secret;
    bool doubleClick;
    const char* folder; // nullptr: the default
    bool traces;
    bool insert;
};

class SettingsFile : public ::testing::TestWithParam<IniCase> {};

TEST_P(SettingsFile, ReadsGroupsOfFiveLines) {
    const IniCase& c = GetParam();
    Settings s = snedar::app::parseSettings(c.lines, "/opt/snedar");
    EXPECT_EQ(s.secretAtStart, c.secret);
    EXPECT_EQ(s.doubleClick, c.doubleClick);
    EXPECT_EQ(s.picturesFolder, c.folder ? std::string(c.folder) : std::string("/opt/snedar/images"));
    EXPECT_EQ(s.leaveTraces, c.traces);
    EXPECT_EQ(s.insertSecrets, c.insert);
}

// With no lines insertSecrets stays on and the other flags are off. In LastGroupWins ten lines
// make two groups, and the values of lines six to ten are the ones left.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFile,
    ::testing::Values(
        IniCase{"Empty", {}, false, false, nullptr, false, true},
        IniCase{"OnlyZeroAndOne", {"0", "1"}, false, true, nullptr, false, true},
        IniCase{"FolderOnly", {"1", "0", "/media/cd/IMAGES"}, true, false, "/media/cd/IMAGES", false, true},
        IniCase{"Full", {"0", "1", "/pics", "1", "0"}, false, true, "/pics", true, false},
        IniCase{"OnlyExactOneIsOn", {"1 ", "yes", "/p", "true", "01"}, false, false, "/p", false, false},
        IniCase{"LastGroupWins",
                {"1", "1", "/a", "1", "1", "0", "0", "/b", "0", "0"},
                false,
                false,
                "/b",
                false,
                false},
        // A second group cut after its flags resets the folder but keeps the last two boxes.
        IniCase{"ShortLastGroup", {"0", "0", "/a", "1", "0", "1", "1"}, true, true, nullptr, true, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SettingsFile, MissingFileIsTheFirstRun) {
    AppFolderBuilder app;
    EXPECT_FALSE(snedar::app::readSettingsFile(app.path()).has_value());
    // An empty file still counts as settings, so it is not taken for a first run, and
    // secretAtStart comes out off.
    app.bytes("snedar.ini", "");
    auto s = snedar::app::readSettingsFile(app.path());
    ASSERT_TRUE(s.has_value());
    EXPECT_FALSE(s->secretAtStart);
    EXPECT_EQ(s->picturesFolder, app.path() + "/images");
}

TEST(SettingsFile, WrittenFiveLinesReadBack) {
    AppFolderBuilder app;
    Settings s = snedar::app::defaultSettings(app.path());
    s.doubleClick = true;
    s.picturesFolder = "/media/Кухня/images";
    ASSERT_TRUE(snedar::app::writeSettingsFile(app.path(), s));
    // The first 1 is the default secretAtStart, which is on here although an empty file reads as
    // off.
    EXPECT_EQ(app.read("snedar.ini"), snedar::test::crlf({"1", "1", "/media/Кухня/images", "0", "1"}));
    EXPECT_FALSE(app.exists("snedar.ini.tmp"));
    auto back = snedar::app::readSettingsFile(app.path());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->picturesFolder, s.picturesFolder);
    EXPECT_TRUE(back->doubleClick);
}

TEST(SettingsFile, ReadOnlyFileStaysAsItIs) {
    AppFolderBuilder app;
    app.lines("snedar.ini", {"0", "0"});
    // Renaming a new file over this one would need write permission on the folder alone, so the
    // file's own mode has to be respected for the write to fail.
    chmod(app.file("snedar.ini").c_str(), 0444);
    Settings s = snedar::app::defaultSettings(app.path());
    EXPECT_FALSE(snedar::app::writeSettingsFile(app.path(), s));
    EXPECT_EQ(app.read("snedar.ini"), snedar::test::crlf({"0", "0"}));
}

TEST(ProxyFile, ReadsThreeLinesAndKeepsTheFlagWhenMissing) {
    AppFolderBuilder app;
    snedar::app::ProxySettings p;
    p.host = "old";
    p.use = true;
    // The failed read still clears host and port, but leaves use as the caller had it.
    EXPECT_FALSE(snedar::app::readProxyFile(app.path(), p));
    EXPECT_EQ(p.host, "");
    EXPECT_EQ(p.port, "");
    EXPECT_TRUE(p.use);

    app.lines("proxy.inf", {"proxy.local", "3128", "1"});
    EXPECT_TRUE(snedar::app::readProxyFile(app.path(), p));
    EXPECT_EQ(p.host, "proxy.local");
    EXPECT_EQ(p.port, "3128");
    EXPECT_TRUE(p.use);

    // A file that exists without its third line switches use off, unlike a missing file.
    app.lines("proxy.inf", {"h", "80"});
    EXPECT_TRUE(snedar::app::readProxyFile(app.path(), p));
    EXPECT_FALSE(p.use);
}

} // namespace
