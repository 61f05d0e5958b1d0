// The line readers and the finders of the searches against plain models:
// LineReader and VolumeScan with tiny buffers must see the lines a simple
// splitter sees, and every finder must find what a byte-by-byte loop finds.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "common/LineReader.h"
#include "common/UpperCase.h"
#include "recipes/Finder.h"
#include "recipes/RecordMarkers.h"
#include "recipes/VolumeScan.h"

using namespace snedar;
using namespace snedar::fuzz;

namespace {

// Model for Finder: tries each start in turn and returns the first full match. An empty needle, or
// one longer than the text, gives npos, so Finder has to agree on both.
std::size_t naiveFind(std::string_view hay, std::string_view needle, bool ignoreCase) {
    if (needle.empty() || needle.size() > hay.size())
        return Finder::npos;
    const std::string n = ignoreCase ? ansiUpper(needle) : std::string(needle);
    for (std::size_t i = 0; i + n.size() <= hay.size(); ++i) {
        std::size_t k = 0;
        while (k < n.size() &&
               (ignoreCase ? ansiUpper(static_cast<unsigned char>(hay[i + k]))
                           : static_cast<unsigned char>(hay[i + k])) == static_cast<unsigned char>(n[k]))
            ++k;
        if (k == n.size())
            return i;
    }
    return Finder::npos;
}

// Compares the three search forms with naiveFind on the same text. needleA is tried in both case
// modes, needleB only exactly, so the paired search also runs with two finders of different modes.
void checkFinders(std::string_view hay, std::string_view needleA, std::string_view needleB) {
    for (bool ic : {false, true}) {
        const Finder f(needleA, ic ? Finder::Mode::IgnoreCase : Finder::Mode::Exact);
        const std::size_t want = naiveFind(hay, needleA, ic);
        FUZZ_CHECK(f.find(hay) == want);
        // The padded search may read past the end; its bytes must not matter.
        std::string padded(hay);
        // Filling with the needle's first byte tempts a search to match across the end. With text
        // "xa" and needle "aa" the padded buffer has a match at 1, yet the expected result is npos
        // because only one byte of it is real.
        padded.append(Finder::kPadding, needleA.empty() ? 'x' : needleA[0]);
        FUZZ_CHECK(f.findPadded(padded.data(), hay.size()) == want);
        const Finder g(needleB, Finder::Mode::Exact);
        const std::size_t wantB = naiveFind(hay, needleB, false);
        const Finder::Either e = Finder::findEitherPadded(f, g, padded.data(), hay.size());
        // Taking the minimum works because npos compares above any real offset, so a needle that
        // is absent loses to one that is found.
        const std::size_t first = std::min(want, wantB);
        FUZZ_CHECK(e.offset == first);
        if (first != Finder::npos) {
            // Both flags must be set when the two needles start at the same offset.
            FUZZ_CHECK(e.a == (want == first));
            FUZZ_CHECK(e.b == (wantB == first));
        }
    }
}

// Expects v.dat to hold already the bytes that want was split from. The first pass reads straight
// through; the second interleaves reads and skips.
void checkLineReader(const std::vector<std::string>& want, std::string_view ops, const std::string& marker) {
    {
        LineReader in(path("v.dat"), 64);
        FUZZ_CHECK(in.isOpen());
        std::string line;
        std::size_t i = 0;
        while (in.next(line)) {
            FUZZ_CHECK(i < want.size());
            FUZZ_CHECK(line == want[i]);
            ++i;
        }
        FUZZ_CHECK(i == want.size());
        FUZZ_CHECK(!in.failed());
    }
    // Reads and skips mixed, as the fetch and the index do.
    LineReader in(path("v.dat"), 64);
    std::size_t i = 0;
    // The low bit of each byte picks the operation: odd skips to the marker, even reads one line.
    // i mirrors the reader's position in want.
    for (unsigned char op : ops) {
        if (op & 1) {
            std::size_t j = i;
            while (j < want.size() && want[j] != marker)
                ++j;
            const bool found = in.skipToLine(marker);
            FUZZ_CHECK(found == (j < want.size()));
            // A found marker line is consumed, so with lines a, M, b a skip from 0 leaves i at 2
            // and the next read gives b. A miss uses up the file, and later reads must then return
            // false.
            i = found ? j + 1 : want.size();
        } else {
            std::string line;
            const bool got = in.next(line);
            FUZZ_CHECK(got == (i < want.size()));
            if (got) {
                FUZZ_CHECK(line == want[i]);
                ++i;
            }
        }
    }
}

// Byte offsets of one line: the text is [start, end) without its terminator, and next is where the
// following line begins.
struct RefLine {
    std::size_t start, end, next;
};

// "ab\r\ncd" gives {0,2,4} and {4,6,6}. A terminator at the very end adds no empty line after it,
// and empty input gives no lines.
std::vector<RefLine> refLines(std::string_view b) {
    std::vector<RefLine> out;
    std::size_t i = 0;
    while (i < b.size()) {
        std::size_t j = i;
        while (j < b.size() && b[j] != '\r' && b[j] != '\n')
            ++j;
        std::size_t n = j < b.size() ? j + 1 : j;
        if (j < b.size() && b[j] == '\r' && j + 1 < b.size() && b[j + 1] == '\n')
            n = j + 2;
        out.push_back({i, j, n});
        i = n;
    }
    return out;
}

// Walks v.dat line by line against refLines, then checks both searches from a selection of line
// starts.
void checkVolumeScan(std::string_view bytes, std::size_t block, const std::string& lineNeedle,
                     const std::string& query) {
    const auto want = refLines(bytes);
    {
        VolumeScan scan(path("v.dat"), block);
        std::uint64_t pos = 0;
        for (const auto& w : want) {
            FUZZ_CHECK(!scan.atEnd(pos));
            const auto l = scan.line(pos);
            FUZZ_CHECK(l.start == w.start && l.end == w.end && l.next == w.next);
            FUZZ_CHECK(scan.view(l.start, l.end) == bytes.substr(w.start, w.end - w.start));
            // The view is compared before keepFrom moves past the line, so the check doesn't
            // depend on earlier bytes staying available.
            scan.keepFrom(l.next);
            pos = l.next;
        }
        FUZZ_CHECK(scan.atEnd(pos));
    }
    if (lineNeedle.empty() || lineNeedle.find_first_of("\r\n") != std::string::npos)
        return;
    // Whole-line search from each line start, and the one-pass search of a
    // query anywhere or a whole line, as the full search uses them.
    const Finder line(lineNeedle, Finder::Mode::Exact);
    const Finder q(query, Finder::Mode::IgnoreCase);
    const bool qUsable = !query.empty() && query.find_first_of("\r\n") == std::string::npos;
    VolumeScan scan(path("v.dat"), block);
    // The stride grows with the position (0, 1, 2, 3, 5, 7, 10, 14), which keeps the number of
    // rescans small on inputs with many lines.
    for (std::size_t from = 0; from < want.size(); from += 1 + from / 3) {
        std::uint64_t expect = VolumeScan::npos;
        for (std::size_t k = from; k < want.size(); ++k) {
            if (bytes.substr(want[k].start, want[k].end - want[k].start) == lineNeedle) {
                expect = want[k].start;
                break;
            }
        }
        FUZZ_CHECK(scan.findLine(line, want[from].start) == expect);
        if (!qUsable)
            continue;
        VolumeScan::Hit hit;
        for (std::size_t k = from; k < want.size() && hit.pos == VolumeScan::npos; ++k) {
            std::string_view text = bytes.substr(want[k].start, want[k].end - want[k].start);
            // The whole-line match is tested first, so a line equal to the needle counts as that
            // even if it also contains the query. Otherwise the hit is the query's own offset: a
            // line at 10 holding "xab" gives 11 for "ab".
            if (text == lineNeedle) {
                hit = {want[k].start, false};
            } else if (auto at = naiveFind(text, query, true); at != Finder::npos) {
                hit = {want[k].start + at, true};
            }
        }
        // A new scan for each start keeps the result independent of what findLine has already read
        // through the shared one.
        VolumeScan fresh(path("v.dat"), block);
        const auto got = fresh.findFirst(q, false, line, want[from].start);
        // Printed before the check, since a failed check ends the run.
        if (got.pos != hit.pos && std::getenv("FUZZ_DEBUG"))
            std::fprintf(stderr, "from %zu block %zu got %llu want %llu needle [%s] query [%s]\n", from,
                         block, (unsigned long long)got.pos, (unsigned long long)hit.pos, lineNeedle.c_str(),
                         query.c_str());
        FUZZ_CHECK(got.pos == hit.pos);
        if (got.pos != VolumeScan::npos)
            FUZZ_CHECK(got.isA == hit.isA);
    }
}

} // namespace

// The input splits into file bytes, a needle that doubles as the query, and a tail that serves as
// second needle, operation list and source of choice.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const auto parts = split(in, 3);
    const std::string_view bytes = parts[0];
    const std::string_view needle = parts[1].substr(0, 40);
    const std::string_view ops = parts[2].substr(0, 256);
    const std::uint32_t choice = pick(ops);

    checkFinders(bytes, needle, parts[2].substr(0, 24));

    // Must precede the reader and scan checks, which open this file by name; checkFinders works in
    // memory only.
    put("v.dat", bytes);
    const auto want = referenceLines(bytes);
    std::string marker(choice % 3 == 0 ? kStartMarker : choice % 3 == 1 ? kStopMarker : kListMarker);
    // Sometimes a line of the input itself becomes the marker, so that skips and whole-line
    // searches do find something. With choice 10 and four lines, it is the line at index 2. Empty
    // lines are passed over because checkVolumeScan stops early on an empty needle.
    if (!want.empty() && choice % 5 == 0 && !want[choice % want.size()].empty())
        marker = want[choice % want.size()];
    checkLineReader(want, ops, marker);
    // Block sizes run from 16 to 63, so lines and matches often straddle a block boundary.
    checkVolumeScan(bytes, 16 + choice % 48, marker, std::string(needle));
    return 0;
}
