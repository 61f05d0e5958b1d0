#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sys/mman.h>
#include <unistd.h>

#include "common/Cp1251.h"
#include "common/LineReader.h"
#include "common/UpperCase.h"
#include "search/Finder.h"
#include "search/VolumeScan.h"
#include "support/AppFolderBuilder.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;

namespace {

std::size_t naiveFind(const std::string& hay, const std::string& needle, bool ignoreCase) {
    if (needle.empty())
        return std::string::npos;
    const std::string h = ignoreCase ? ansiUpper(hay) : hay;
    const std::string n = ignoreCase ? ansiUpper(needle) : needle;
    return h.find(n);
}

// Text made of a few letters in both cases (Cyrillic, Latin, ё/Ё) and line
// breaks, so that partial and full matches are frequent.
std::string randomText(std::mt19937& gen, std::size_t len) {
    static const std::string alphabet = cp1251("аАбБёЁоОaA ,\r\n");
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string s;
    for (std::size_t i = 0; i < len; ++i)
        s.push_back(alphabet[pick(gen)]);
    return s;
}

} // namespace

TEST(Finder, AgreesWithUpperCasedSearchAtEveryLengthAndOffset) {
    std::mt19937 gen(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string hay = randomText(gen, std::uniform_int_distribution<std::size_t>(0, 300)(gen));
        std::string needle = randomText(gen, std::uniform_int_distribution<std::size_t>(1, 6)(gen));
        if (round % 3 == 0 && hay.size() > 10) // a needle that surely occurs, possibly near the end
            needle = hay.substr(hay.size() - 1 - round % 10, 1 + round % 7 % (round % 10 + 1));
        for (bool ignoreCase : {false, true}) {
            const Finder f(needle, ignoreCase ? Finder::Mode::IgnoreCase : Finder::Mode::Exact);
            const std::size_t want = naiveFind(hay, needle, ignoreCase);
            ASSERT_EQ(f.find(hay), want) << "round " << round << " ignoreCase " << ignoreCase;
            // The padding may hold anything, the needle included.
            std::string padded =
                hay + (needle + randomText(gen, Finder::kPadding)).substr(0, Finder::kPadding);
            ASSERT_EQ(f.findPadded(padded.data(), hay.size()), want) << "padded, round " << round;
        }
    }
}

TEST(Finder, EitherOfTwoNeedlesAgreesWithTwoSearches) {
    std::mt19937 gen(5);
    for (int round = 0; round < 3000; ++round) {
        const std::string hay = randomText(gen, std::uniform_int_distribution<std::size_t>(0, 200)(gen));
        const std::string na = randomText(gen, std::uniform_int_distribution<std::size_t>(0, 4)(gen));
        const std::string nb = randomText(gen, std::uniform_int_distribution<std::size_t>(1, 5)(gen));
        const Finder a(na, Finder::Mode::IgnoreCase);
        const Finder b(nb, Finder::Mode::Exact);
        const std::size_t ra = naiveFind(hay, na, true);
        const std::size_t rb = naiveFind(hay, nb, false);
        const std::string padded = hay + std::string(Finder::kPadding, 'x');
        const Finder::Either e = Finder::findEitherPadded(a, b, padded.data(), hay.size());
        ASSERT_EQ(e.offset, std::min(ra, rb)) << "round " << round;
        if (e.offset != Finder::npos) {
            ASSERT_EQ(e.a, ra == e.offset) << "round " << round;
            ASSERT_EQ(e.b, rb == e.offset) << "round " << round;
        }
    }
}

// A query much longer than the stop line, searched at the very end of a
// buffer: the padding is all that may be read past the bytes, and the page
// after it is unreadable, so a read beyond it ends the test.
TEST(Finder, LongQueryAndShortStopLineReadNoFurtherThanThePadding) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* mem = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    ASSERT_EQ(::mprotect(static_cast<char*>(mem) + page, page, PROT_NONE), 0);
    // Its rarest letters, which the finder probes, stand at its end.
    const std::string query = std::string(58, 'a') + "\x01\x02";
    const Finder a(query, Finder::Mode::IgnoreCase);
    const Finder b("@@@@@-STOP-@@@@@@", Finder::Mode::Exact);
    // Lengths at which a step of 32 starts within the stop line's last places.
    for (std::size_t len : {std::size_t{81}, std::size_t{113}, std::size_t{337}}) {
        char* data = static_cast<char*>(mem) + page - Finder::kPadding - len;
        std::memset(data, 'x', len + Finder::kPadding);
        const Finder::Either e = Finder::findEitherPadded(a, b, data, len);
        EXPECT_EQ(e.offset, Finder::npos) << len;
        std::memcpy(data + len - 17, "@@@@@-STOP-@@@@@@", 17);
        EXPECT_EQ(Finder::findEitherPadded(a, b, data, len).offset, len - 17) << len;
    }
    ::munmap(mem, 2 * page);
}

TEST(Finder, FoldsCyrillicAndLatinOnly) {
    const Finder f(cp1251("щи ЁЖИК"), Finder::Mode::IgnoreCase);
    EXPECT_TRUE(f.in(cp1251("Суп ЩИ ёжик")));
    EXPECT_FALSE(f.in(cp1251("Суп щи ежик")));
    EXPECT_TRUE(Finder("ab1", Finder::Mode::IgnoreCase).in("xAB1"));
    EXPECT_FALSE(Finder("ab1", Finder::Mode::Exact).in("xAB1"));
    EXPECT_FALSE(Finder("", Finder::Mode::IgnoreCase).in("anything"));
}

TEST(VolumeScan, LinesAndMarkerLinesAgreeWithTheLineReaderAtAnyBlockSize) {
    AppFolderBuilder app;
    std::mt19937 gen(11);
    const char* breaks[] = {"\r\n", "\n", "\r"};
    const std::vector<std::string> pool = {
        "@@@@@-START-@@@@@", "@@@@@-START-@@@@@x", "x@@@@@-START-@@@@@", "", "text",
        cp1251("Борщ"),      "@@@@@-STOP-@@@@@@"};
    std::string bytes;
    for (int i = 0; i < 400; ++i) {
        bytes += pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(gen)];
        if (i < 399 || gen() % 2)
            bytes += breaks[gen() % 3];
    }
    app.bytes("v.txt", bytes);

    std::vector<std::string> expected;
    {
        LineReader in(app.file("v.txt"));
        std::string l;
        while (in.next(l))
            expected.push_back(l);
    }
    for (std::size_t block : {16u, 17u, 19u, 64u, 1000u, 1u << 20}) {
        SCOPED_TRACE(block);
        VolumeScan scan(app.file("v.txt"), block);
        ASSERT_TRUE(scan.isOpen());
        std::vector<std::string> got;
        std::vector<std::uint64_t> starts;
        std::uint64_t pos = 0;
        while (!scan.atEnd(pos)) {
            scan.keepFrom(pos);
            VolumeScan::Line l = scan.line(pos);
            got.emplace_back(scan.view(l.start, l.end));
            starts.push_back(l.start);
            pos = l.next;
        }
        ASSERT_EQ(got, expected);

        VolumeScan markers(app.file("v.txt"), block);
        const Finder start("@@@@@-START-@@@@@", Finder::Mode::Exact);
        std::vector<std::uint64_t> found;
        pos = 0;
        for (;;) {
            markers.keepFrom(pos);
            std::uint64_t at = markers.findLine(start, pos);
            if (at == VolumeScan::npos)
                break;
            found.push_back(at);
            pos = markers.line(at).next;
        }
        std::vector<std::uint64_t> want;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] == "@@@@@-START-@@@@@")
                want.push_back(starts[i]);
        }
        EXPECT_EQ(found, want);
    }
}

// The first line holding a word, or the first stop line, whichever comes
// first, at every block size; a word inside the stop line does not count.
TEST(VolumeScan, FirstOfAWordAndAStopLine) {
    AppFolderBuilder app;
    std::mt19937 gen(13);
    const char* breaks[] = {"\r\n", "\n", "\r"};
    const std::vector<std::string> pool = {"@@@@@-STOP-@@@@@@", "@@@@@-STOP-@@@@@@ ", "xx", "", "word",
                                           "a Word b",          "@@@@@-STOP-@@@@@"};
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> lines;
        std::string bytes;
        for (int i = 0; i < 60; ++i) {
            lines.push_back(pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(gen)]);
            bytes += lines.back();
            if (i < 59 || gen() % 2)
                bytes += breaks[gen() % 3];
        }
        app.bytes("v.txt", bytes);
        // Expected, from the lines as the line reader cuts them (a CR then an LF is one line end).
        lines.clear();
        {
            LineReader in(app.file("v.txt"));
            std::string l;
            while (in.next(l))
                lines.push_back(l);
        }
        int wantLine = -1;
        bool wantWord = false;
        for (std::size_t i = 0; i < lines.size() && wantLine < 0; ++i) {
            if (lines[i] == "@@@@@-STOP-@@@@@@") {
                wantLine = static_cast<int>(i);
            } else if (ansiUpper(lines[i]).find("WORD") != std::string::npos) {
                wantLine = static_cast<int>(i);
                wantWord = true;
            }
        }
        for (std::size_t block : {16u, 23u, 64u, 1u << 18}) {
            VolumeScan scan(app.file("v.txt"), block);
            const VolumeScan::Hit hit = scan.findFirst(Finder("word", Finder::Mode::IgnoreCase), false,
                                                       Finder("@@@@@-STOP-@@@@@@", Finder::Mode::Exact), 0);
            if (wantLine < 0) {
                EXPECT_EQ(hit.pos, VolumeScan::npos);
                continue;
            }
            ASSERT_NE(hit.pos, VolumeScan::npos) << "round " << round << " block " << block;
            EXPECT_EQ(hit.isA, wantWord) << "round " << round << " block " << block;
            // Count the lines before the hit.
            VolumeScan lines2(app.file("v.txt"), 1u << 18);
            int line = 0;
            std::uint64_t pos = 0;
            while (lines2.line(pos).next <= hit.pos && !lines2.atEnd(lines2.line(pos).next)) {
                pos = lines2.line(pos).next;
                ++line;
            }
            EXPECT_EQ(line, wantLine) << "round " << round << " block " << block;
        }
    }
}

// Asked from a later line before anything was read, the scan must not go
// back to the lines before it.
TEST(VolumeScan, SearchFromALaterLineNeverFindsAnEarlierOne) {
    AppFolderBuilder app;
    app.bytes("v.txt", "@@@@@-STOP-@@@@@@\r\nword\r\nx\r\n@@@@@-STOP-@@@@@@\r\n");
    const Finder stop("@@@@@-STOP-@@@@@@", Finder::Mode::Exact);
    for (std::size_t block : {16u, 1u << 18}) {
        VolumeScan scan(app.file("v.txt"), block);
        EXPECT_EQ(scan.findLine(stop, 25), 28u) << block;
        VolumeScan fresh(app.file("v.txt"), block);
        const VolumeScan::Hit hit = fresh.findFirst(Finder("word", Finder::Mode::IgnoreCase), false, stop, 25);
        EXPECT_EQ(hit.pos, 28u) << block;
        EXPECT_FALSE(hit.isA) << block;
    }
}

// A word that stands inside the stop line: the stop line wins, also when the
// first block ends before the stop line does.
TEST(VolumeScan, StopLineWinsOverAWordInsideItAcrossABlockEnd) {
    AppFolderBuilder app;
    const std::string stop = "@@@@@-STOP-@@@@@@";
    app.bytes("v.txt", std::string(20, 'x') + "\r\n" + stop + "\r\nSTOP\r\n");
    for (std::size_t block : {16u, 24u, 30u, 1u << 18}) {
        VolumeScan scan(app.file("v.txt"), block);
        const VolumeScan::Hit hit =
            scan.findFirst(Finder("stop", Finder::Mode::IgnoreCase), false, Finder(stop, Finder::Mode::Exact), 0);
        EXPECT_EQ(hit.pos, 22u) << block;
        EXPECT_FALSE(hit.isA) << block;
    }
}

TEST(VolumeScan, MissingFileAndFolderDoNotOpen) {
    AppFolderBuilder app;
    app.lines("db/x.txt", {"a"});
    EXPECT_FALSE(VolumeScan(app.file("db/none.txt")).isOpen());
    EXPECT_FALSE(VolumeScan(app.file("db")).isOpen());
}
