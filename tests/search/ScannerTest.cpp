#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sys/mman.h>
#include <unistd.h>

#include "common/Cp1251.h"
#include "common/LineReader.h"
#include "common/UpperCase.h"
#include "recipes/Finder.h"
#include "recipes/VolumeScan.h"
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

// Bytes followed by exactly Finder::kPadding readable bytes and then an
// unmapped page, so that any read beyond the padding faults at once.
class GuardedBytes {
public:
    explicit GuardedBytes(const std::string& bytes) {
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t used = bytes.size() + Finder::kPadding;
        m_size = (used + page - 1) / page * page + page;
        m_map = static_cast<char*>(
            ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        char* guard = m_map + m_size - page;
        ::mprotect(guard, page, PROT_NONE);
        m_data = guard - used;
        std::memcpy(m_data, bytes.data(), bytes.size());
        std::memset(m_data + bytes.size(), 'x', Finder::kPadding);
    }
    ~GuardedBytes() { ::munmap(m_map, m_size); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    const char* data() const { return m_data; }

private:
    char* m_map = nullptr;
    std::size_t m_size = 0;
    char* m_data = nullptr;
};

// Every test of this fixture runs once per filtering loop the processor offers.
class EachKernel : public ::testing::TestWithParam<Finder::Kernel> {
protected:
    void SetUp() override {
        if (!Finder::kernelAvailable(GetParam()))
            GTEST_SKIP() << "not offered by this processor";
        m_before = Finder::useKernel(GetParam());
    }
    void TearDown() override { Finder::useKernel(m_before); }

private:
    Finder::Kernel m_before = Finder::kernel();
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Kernels, EachKernel,
                         ::testing::Values(Finder::Kernel::Scalar, Finder::Kernel::Sse2,
                                           Finder::Kernel::Avx2),
                         [](const ::testing::TestParamInfo<Finder::Kernel>& testInfo) {
                             switch (testInfo.param) {
                             case Finder::Kernel::Scalar:
                                 return std::string("Scalar");
                             case Finder::Kernel::Sse2:
                                 return std::string("Sse2");
                             case Finder::Kernel::Avx2:
                                 return std::string("Avx2");
                             }
                             return std::string("Unknown");
                         });

TEST_P(EachKernel, FinderAgreesWithUpperCasedSearchAtEveryLengthAndOffset) {
    std::mt19937 gen(7);
    for (int round = 0; round < 3000; ++round) {
        const std::string hay = randomText(gen, std::uniform_int_distribution<std::size_t>(0, 300)(gen));
        std::string needle = randomText(gen, std::uniform_int_distribution<std::size_t>(1, 6)(gen));
        if (round % 3 == 0 && hay.size() > 10) // a needle that surely occurs, possibly near the end
            needle = hay.substr(hay.size() - 1 - round % 10, 1 + round % 7 % (round % 10 + 1));
        if (round % 5 == 1 && hay.size() > 130) // a long needle, often ending at the haystack's end
            needle = hay.substr(hay.size() - 40 - round % 90 - (round % 2 ? 0 : round % 7), 40 + round % 90);
        for (bool ignoreCase : {false, true}) {
            const Finder f(needle, ignoreCase ? Finder::Mode::IgnoreCase : Finder::Mode::Exact);
            const std::size_t want = naiveFind(hay, needle, ignoreCase);
            ASSERT_EQ(f.find(hay), want) << "round " << round << " ignoreCase " << ignoreCase;
            // The padding may hold anything, the needle included.
            std::string padded =
                hay + (needle + randomText(gen, Finder::kPadding)).substr(0, Finder::kPadding);
            ASSERT_EQ(f.findPadded(padded.data(), hay.size()), want) << "padded, round " << round;
            const GuardedBytes guarded(hay);
            ASSERT_EQ(f.findPadded(guarded.data(), hay.size()), want) << "guarded, round " << round;
        }
    }
}

// Needles of very different lengths (a query of many words beside a stop
// line) probe only where they can start: nothing is read past the padding.
TEST_P(EachKernel, EitherOfTwoNeedlesAgreesWithTwoSearches) {
    std::mt19937 gen(5);
    auto length = [&](std::size_t lo, std::size_t hi) {
        return std::uniform_int_distribution<std::size_t>(lo, hi)(gen);
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string hay = randomText(gen, length(0, 400));
        std::string na = randomText(gen, length(0, 4));
        std::string nb = randomText(gen, length(1, 5));
        if (round % 4 == 1)
            na = randomText(gen, length(40, 160));
        if (round % 8 == 2)
            nb = randomText(gen, length(40, 160));
        if (round % 3 == 0 && hay.size() > 200) // a long needle that occurs near the end
            (round % 2 ? na : nb) = hay.substr(hay.size() - 50 - round % 40 - round % 3, 50 + round % 40);
        const Finder a(na, Finder::Mode::IgnoreCase);
        const Finder b(nb, Finder::Mode::Exact);
        const std::size_t ra = naiveFind(hay, na, true);
        const std::size_t rb = naiveFind(hay, nb, false);
        const GuardedBytes padded(hay);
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
TEST_P(EachKernel, LongQueryAndShortStopLineReadNoFurtherThanThePadding) {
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

TEST_P(EachKernel, FinderFoldsCyrillicAndLatinOnly) {
    const Finder f(cp1251("щи ЁЖИК"), Finder::Mode::IgnoreCase);
    EXPECT_TRUE(f.in(cp1251("Суп ЩИ ёжик")));
    EXPECT_FALSE(f.in(cp1251("Суп щи ежик")));
    EXPECT_TRUE(Finder("ab1", Finder::Mode::IgnoreCase).in("xAB1"));
    EXPECT_FALSE(Finder("ab1", Finder::Mode::Exact).in("xAB1"));
    EXPECT_FALSE(Finder("", Finder::Mode::IgnoreCase).in("anything"));
}

TEST_P(EachKernel, VolumeScanLinesAndMarkerLinesAgreeWithTheLineReaderAtAnyBlockSize) {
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
TEST_P(EachKernel, VolumeScanFindsFirstOfAWordAndAStopLine) {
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

// A query of many words over a volume larger than the read buffer: the
// query and the stop line stand at every offset around the buffer's end.
TEST_P(EachKernel, LongQueryStraddlingTheBufferEnd) {
    AppFolderBuilder app;
    const std::size_t block = std::size_t{1} << 18;
    const std::string query = cp1251("тыквой на из сметане с из хлебный помидоров Рагу Голубцы");
    const std::string stop = "@@@@@-STOP-@@@@@@";
    std::string filler;
    while (filler.size() < block - 300)
        filler += cp1251("Тыкву нарезать кубиками, потушить в сметане.\r\n");
    const Finder a(query, Finder::Mode::IgnoreCase);
    const Finder b(stop, Finder::Mode::Exact);
    for (std::size_t shift = 0; shift < 400; shift += 7) {
        for (bool stopFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << "shift " << shift << " stopFirst " << stopFirst);
            std::string bytes = filler + std::string(shift, 'z') + "\r\n";
            const std::uint64_t want = bytes.size();
            bytes += stopFirst ? stop + "\r\n" + ansiUpper(query) : cp1251("Суп: ") + ansiUpper(query);
            bytes += "\r\n" + filler;
            app.bytes("v.txt", bytes);
            VolumeScan scan(app.file("v.txt"), block);
            const VolumeScan::Hit hit = scan.findFirst(a, false, b, 0);
            EXPECT_EQ(hit.pos, stopFirst ? want : want + cp1251("Суп: ").size());
            EXPECT_EQ(hit.isA, !stopFirst);
        }
    }
    // No hit at all: the whole volume is passed, buffer end included.
    app.bytes("v.txt", filler + filler + filler);
    VolumeScan scan(app.file("v.txt"), block);
    EXPECT_EQ(scan.findFirst(a, false, b, 0).pos, VolumeScan::npos);
}

// Asked from a later line before anything was read, the scan must not go
// back to the lines before it.
TEST_P(EachKernel, SearchFromALaterLineNeverFindsAnEarlierOne) {
    AppFolderBuilder app;
    app.bytes("v.txt", "@@@@@-STOP-@@@@@@\r\nword\r\nx\r\n@@@@@-STOP-@@@@@@\r\n");
    const Finder stop("@@@@@-STOP-@@@@@@", Finder::Mode::Exact);
    for (std::size_t block : {16u, 1u << 18}) {
        VolumeScan scan(app.file("v.txt"), block);
        EXPECT_EQ(scan.findLine(stop, 25), 28u) << block;
        VolumeScan fresh(app.file("v.txt"), block);
        const VolumeScan::Hit hit =
            fresh.findFirst(Finder("word", Finder::Mode::IgnoreCase), false, stop, 25);
        EXPECT_EQ(hit.pos, 28u) << block;
        EXPECT_FALSE(hit.isA) << block;
    }
}

// A word that stands inside the stop line: the stop line wins, also when the
// first block ends before the stop line does.
TEST_P(EachKernel, StopLineWinsOverAWordInsideItAcrossABlockEnd) {
    AppFolderBuilder app;
    const std::string stop = "@@@@@-STOP-@@@@@@";
    app.bytes("v.txt", std::string(20, 'x') + "\r\n" + stop + "\r\nSTOP\r\n");
    for (std::size_t block : {16u, 24u, 30u, 1u << 18}) {
        VolumeScan scan(app.file("v.txt"), block);
        const VolumeScan::Hit hit = scan.findFirst(Finder("stop", Finder::Mode::IgnoreCase), false,
                                                   Finder(stop, Finder::Mode::Exact), 0);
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
