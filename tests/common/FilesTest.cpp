/*
 * Exercises line reading, atomic writing, group parsing, file lookup, the application folder and
 * the tick-counter delay, using real files on disk where a test needs them. An AppFolderBuilder
 * puts the starting files down and gives their paths to the code under test, and the same object
 * then reads back what was written. Text meant for the data files is turned into Windows-1251
 * first, while paths are plain literals. No test keeps state at file scope, so none depends on
 * what another left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "common/AppFolder.h"
#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/Delay.h"
#include "common/FileLookup.h"
#include "common/GroupFile.h"
#include "common/LineReader.h"
#include "common/TextFile.h"
#include "support/AppFolderBuilder.h"
#include "support/DiskFull.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::DiskFull;

// The name becomes the suffix of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct LineEnds {
    const char* name;
    std::string raw;
    std::vector<std::string> lines;
};
class LineEndCases : public ::testing::TestWithParam<LineEnds> {};

TEST_P(LineEndCases, SplitsAtCrLfLfAndCr) {
    AppFolderBuilder app;
    // bytes() stores raw as given; lines() would add a CR LF to each line and spoil the case.
    app.bytes("t.txt", GetParam().raw);
    // A tiny buffer puts every line end on a read boundary somewhere.
    for (std::size_t buf : {64u, 65u, 1u << 16}) {
        // In LongLines the CR is byte 64 and the LF byte 65: a 64-byte buffer can part the pair, a
        // 65-byte one ends right after it. The 200 y's fit in neither, so that line has to be
        // joined from several reads.
        LineReader r(app.file("t.txt"), buf);
        std::vector<std::string> got;
        std::string l;
        while (r.next(l))
            got.push_back(l);
        EXPECT_EQ(got, GetParam().lines) << "buffer " << buf;
    }
}

// A line end closes a line and does not open another: "a\nb\n" gives two lines, and an empty file
// none. In Mixed the first CR LF counts once, the LF after it gives the empty line, and "c" counts
// although nothing ends it.
INSTANTIATE_TEST_SUITE_P(
    Files, LineEndCases,
    ::testing::Values(LineEnds{"CrLf", "a\r\nb\r\n", {"a", "b"}}, LineEnds{"Lf", "a\nb\n", {"a", "b"}},
                      LineEnds{"Cr", "a\rb\r", {"a", "b"}},
                      LineEnds{"Mixed", "a\r\n\nb\rc", {"a", "", "b", "c"}},
                      LineEnds{"EmptyLines", "\r\n\r\n", {"", ""}}, LineEnds{"Empty", "", {}},
                      LineEnds{"LongLines",
                               std::string(63, 'x') + "\r\n" + std::string(200, 'y') + "\r",
                               {std::string(63, 'x'), std::string(200, 'y')}}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(LineReader, SkipToLineFindsWholeLinesOnlyAcrossBufferBoundaries) {
    AppFolderBuilder app;
    std::string raw;
    // Each round holds two near misses, the marker with text before it and with text after it, so
    // a substring search would stop too early. A round is 49 bytes while i has one digit and 50
    // after, which moves the read boundaries along the text.
    for (int i = 0; i < 50; ++i)
        raw += "xx@@@@@-START-@@@@@\r\n@@@@@-START-@@@@@x\r\nline " + std::to_string(i) + "\r\n";
    raw += "@@@@@-START-@@@@@\rtitle\n@@@@@-START-@@@@@";
    app.bytes("v.txt", raw);
    for (std::size_t buf : {64u, 100u, 1u << 16}) {
        LineReader r(app.file("v.txt"), buf);
        ASSERT_TRUE(r.skipToLine("@@@@@-START-@@@@@")) << buf;
        std::string l;
        // skipToLine consumes the marker's line, so the next read gives the line after it.
        ASSERT_TRUE(r.next(l));
        EXPECT_EQ(l, "title");
        EXPECT_TRUE(r.skipToLine("@@@@@-START-@@@@@")); // the last, unterminated line
        EXPECT_FALSE(r.skipToLine("@@@@@-START-@@@@@"));
    }
}

TEST(AtomicWrite, ReplacesWholeAndLeavesNoTemporaryFile) {
    AppFolderBuilder app;
    app.lines("user.db", {"old"});
    auto r = atomicWriteLines(app.file("user.db"), {cp1251("новая"), cp1251("строка")});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(app.read("user.db"), cp1251("новая\r\nстрока\r\n"));
    EXPECT_TRUE(app.temporaryFiles().empty());
}

TEST(AtomicWrite, FailureLeavesTheOldFile) {
    AppFolderBuilder app;
    app.lines("ro.ini", {"1"});
    // On POSIX a rename asks for write permission on the folder, not on the file it replaces, so
    // the rename alone would not refuse a read-only target.
    chmod(app.file("ro.ini").c_str(), 0444);
    EXPECT_FALSE(atomicWriteLines(app.file("ro.ini"), {"0"}).ok);
    EXPECT_EQ(app.read("ro.ini"), "1\r\n");
    // Folders missing from the path are not created; the write fails.
    EXPECT_FALSE(atomicWriteLines(app.file("missing/dir/x.db"), {"0"}).ok);
    app.lines("x.db", {"old"});
    {
        // The block ends full's lifetime before the old content is read back.
        const DiskFull full;
        EXPECT_FALSE(atomicWriteLines(app.file("x.db"), {"0"}).ok);
    }
    EXPECT_EQ(app.readLines("x.db"), std::vector<std::string>{"old"});
    // Checked after all three failures: a failed write must clear up its temporary file too.
    EXPECT_TRUE(app.temporaryFiles().empty());
}

// A link planted at the file's name, or at any name a temporary file once
// had, never carries the write to the file it points to.
TEST(AtomicWrite, NeverWritesThroughASymbolicLink) {
    AppFolderBuilder app;
    AppFolderBuilder outside;
    outside.lines("victim", {"keep"});
    std::filesystem::create_symlink(outside.file("victim"), app.file("element.inf"));
    for (const char* name : {"snedar.tmp", "element.inf.tmp", ".element.inf.tmp "})
        std::filesystem::create_symlink(outside.file("victim"), app.file(name));
    // The first round meets the link, the later ones the plain file that took its place. The last
    // value written is 19.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(atomicWriteLines(app.file("element.inf"), {std::to_string(i)}).ok);
    EXPECT_EQ(outside.readLines("victim"), std::vector<std::string>{"keep"});
    EXPECT_FALSE(std::filesystem::is_symlink(app.file("element.inf")));
    EXPECT_EQ(app.readLines("element.inf"), std::vector<std::string>{"19"});
}

TEST(GroupFile, KeepsPreambleAndGroupsOnRewrite) {
    // A "####" line opens a group and the line after it is the key, so "Борщ" is a key and "text
    // 1" content.
    std::vector<std::string> lines{"intro", "", "####", "Борщ", "text 1", "", "####", "Каша", "####"};
    auto gf = GroupFile::parse(lines);
    EXPECT_EQ(gf.preamble, (std::vector<std::string>{"intro", ""}));
    ASSERT_EQ(gf.groups.size(), 3u);
    EXPECT_EQ(gf.groups[0].lines, (std::vector<std::string>{"text 1", ""}));
    EXPECT_TRUE(gf.groups[1].lines.empty());
    // The last "####" has no line after it. hasKey tells this from an empty key, which toLines()
    // would have to write as one more line.
    EXPECT_FALSE(gf.groups[2].hasKey);
    EXPECT_EQ(gf.toLines(), lines);
}

TEST(FileLookup, FindsNamesIgnoringCaseIncludingCyrillic) {
    AppFolderBuilder app;
    app.bytes("skins/Blin5.BMP", "x").bytes("db/Супы.TXT", "y");
    EXPECT_EQ(findIgnoringCase(app.file("skins"), "blin5.bmp"), app.file("skins/Blin5.BMP"));
    EXPECT_EQ(dataFilePath(app.file("db"), cp1251("супы.txt")), app.file("db/Супы.TXT"));
    // With no match the asked name is joined to the folder as it stands.
    EXPECT_EQ(findIgnoringCase(app.file("db"), "none"), app.file("db/none"));
}

TEST(FileLookup, NamesFromOutsideStayInTheirFolder) {
    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "a\\b"})
        EXPECT_FALSE(isSafeFileName(bad)) << bad;
    // The length is given because a plain literal would end at the zero byte and test just "a".
    EXPECT_FALSE(isSafeFileName(std::string("a\0b", 3)));
    EXPECT_TRUE(isSafeFileName(cp1251("Борщ украинский")));
}

TEST(AppFolder, IsTheExecutablesFolderWithoutSeparator) {
    EXPECT_EQ(folderOfExecutable("/opt/Программы/Кухня/snedar"), "/opt/Программы/Кухня");
    EXPECT_EQ(folderOfExecutable("snedar"), "");
    test::FakePlatform fake;
    std::string here = GetAppFolder(fake);
    EXPECT_FALSE(here.empty());
    EXPECT_NE(here.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(here));
    EXPECT_TRUE(fake.messages.empty());
}

TEST(Delay, WaitsByTheTickCounterPumpingMessages) {
    test::FakePlatform fake;
    // The start is 2^64 - 6, so 20 ticks later the counter reads 14. Comparing with an end time
    // would stop the wait at once; the unsigned difference from the start stays right.
    fake.now = ~std::uint64_t{0} - 5; // wraps during the wait
    DelayWithMessages(fake, fake, 20);
    EXPECT_GE(fake.pumped, 19);
    EXPECT_LE(fake.pumped, 21);
}

// A line longer than the reader may hold is cut, and the lines around it are
// read as ever, whatever the line ends; the marker search passes it too.
TEST(LineReader, CutsALineLongerThanItMayHold) {
    AppFolderBuilder app;
    const std::string huge(LineReader::kMaxLine + 300000, 'x');
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::Message() << "eol " << static_cast<int>(eol[0]) << eol[1]);
        app.bytes("v.txt",
                  std::string("first") + eol + huge + eol + "@@@@@-START-@@@@@" + eol + "last" + eol);
        {
            LineReader r(app.file("v.txt"));
            std::string l;
            ASSERT_TRUE(r.next(l));
            EXPECT_EQ(l, "first");
            ASSERT_TRUE(r.next(l));
            EXPECT_EQ(l.size(), LineReader::kMaxLine);
            EXPECT_TRUE(r.cutLine());
            // The 300000 bytes over the limit are dropped, not handed out as a further line.
            ASSERT_TRUE(r.next(l));
            EXPECT_EQ(l, "@@@@@-START-@@@@@");
            ASSERT_TRUE(r.next(l));
            EXPECT_EQ(l, "last");
            EXPECT_FALSE(r.next(l));
        }
        // A fresh reader starts at the top, so the search itself has to pass the huge line.
        LineReader r(app.file("v.txt"));
        ASSERT_TRUE(r.skipToLine("@@@@@-START-@@@@@"));
        std::string l;
        ASSERT_TRUE(r.next(l));
        EXPECT_EQ(l, "last");
    }
}
