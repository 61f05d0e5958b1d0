// The small texts and helpers of the update.
#include <gtest/gtest.h>

#include "common/TextFile.h"
#include "support/AppFolderBuilder.h"
#include "update/RunAndWait.h"
#include "update/StreamedFile.h"
#include "update/UpdateFiles.h"

namespace snedar::test {
namespace {

using update::parsePort;

// Surrounding blanks and a leading plus sign are accepted, but the whole text must be one decimal
// number, so "80 80" and "0x50" give nothing. The bounds are those of a 32-bit int and not of a
// port: -1 passes, and 2147483648 is the first value refused.
TEST(UpdateFiles, PortAsAWholeNumberConversionReadsIt) {
    struct Case {
        const char* text;
        std::optional<int> port;
    };
    for (const Case& c : {Case{"3128", 3128}, Case{" 8080 ", 8080}, Case{"+80", 80}, Case{"-1", -1},
                          Case{"2147483647", 2147483647}, Case{"2147483648", std::nullopt},
                          Case{"", std::nullopt}, Case{"80 80", std::nullopt}, Case{"0x50", std::nullopt},
                          Case{"+", std::nullopt}, Case{"99999999999999999999", std::nullopt}}) {
        EXPECT_EQ(parsePort(c.text), c.port) << c.text;
    }
}

TEST(UpdateFiles, LineEndsOfFetchedText) {
    struct Case {
        std::string in, crlf;
        std::vector<std::string> lines;
    };
    for (const Case& c :
         {Case{"", "", {}}, Case{"a", "a\r\n", {"a"}}, Case{"a\r\n", "a\r\n", {"a"}},
          Case{"a\n\nb\r", "a\r\n\r\nb\r\n", {"a", "", "b"}}, Case{"\r\n\r\n", "\r\n\r\n", {"", ""}},
          Case{"a\r\nb\n", "a\r\nb\r\n", {"a", "b"}}, Case{"a\n\r", "a\r\n\r\n", {"a", ""}}}) {
        EXPECT_EQ(update::withCrLf(c.in), c.crlf) << c.in;
        std::string inPlace = c.in;
        update::toCrLf(inPlace);
        EXPECT_EQ(inPlace, c.crlf) << c.in;
        EXPECT_EQ(splitLines(c.in), c.lines) << c.in;

        // Streamed in two pieces, split anywhere (a CR LF across the cut too), the file is the same.
        for (std::size_t cut = 0; cut <= c.in.size(); ++cut) {
            AppFolderBuilder dir;
            update::StreamedFile f(dir.file("t.txt"), true);
            ASSERT_TRUE(f.open());
            ASSERT_TRUE(f.write(c.in.data(), cut));
            ASSERT_TRUE(f.write(c.in.data() + cut, c.in.size() - cut));
            EXPECT_FALSE(dir.exists("t.txt")); // not there before it is complete
            ASSERT_TRUE(f.commit());
            EXPECT_EQ(dir.read("t.txt"), c.crlf) << c.in << " cut at " << cut;
        }
    }
}

TEST(UpdateFiles, ProgramThatCannotBeStarted) {
    auto r = update::RunAndWait("no-such-program-here", {}, "/", nullptr, {true});
    EXPECT_FALSE(r.started);
    auto ok = update::RunAndWait("sh", {"-c", "echo hi; exit 3"}, "/", nullptr, {true});
    EXPECT_TRUE(ok.started);
    EXPECT_EQ(ok.exitCode, 3);
    EXPECT_EQ(ok.output, "hi\n");
}

} // namespace
} // namespace snedar::test
