#include "cooking/RecipeWalk.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace snedar {

namespace {

constexpr auto npos = VolumeScan::npos;

// The first CR or LF from p on, or last: one pass for both, lines being short.
const char* lineBreak(const char* p, const char* last) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; last - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (m != 0)
            return p + __builtin_ctz(static_cast<unsigned>(m));
    }
#endif
    while (p < last && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

// Splits the record's body (the lines between the list marker and the stop
// line) into body and returns where the walk goes on; false in held when the
// record was given up as too long to keep.
std::uint64_t splitRecord(VolumeScan& scan, const VolumeScan::Line& t, std::vector<std::string_view>& body,
                          bool& held) {
    const MarkerFinders& mk = markerFinders();
    const VolumeScan::Hit list = scan.findFirst(mk.list, true, mk.stop, t.next);
    std::uint64_t stop = list.pos;
    std::uint64_t bodyStart = npos;
    if (list.pos != npos && list.isA) {
        bodyStart = scan.line(list.pos).next;
        stop = scan.findLine(mk.stop, bodyStart);
    }
    const std::uint64_t bodyEnd = stop == npos ? scan.endPos() : stop;
    const std::uint64_t next = stop == npos ? scan.endPos() : scan.line(stop).next;
    body.clear();
    held = scan.holds(t.start);
    if (!held)
        return next;
    // The body split in memory, once reading is done: a refill may move the buffer.
    if (bodyStart != npos && bodyStart < bodyEnd) {
        const std::string_view text = scan.view(bodyStart, bodyEnd);
        const char* const begin = text.data();
        const char* const last = begin + text.size();
        for (const char* from = begin; from < last;) {
            // A line ends at CR LF, at a lone LF or at a lone CR.
            const char* end = lineBreak(from, last);
            body.emplace_back(from, static_cast<std::size_t>(end - from));
            from = end + (end + 1 < last && end[0] == '\r' && end[1] == '\n' ? 2 : 1);
        }
    }
    return next;
}

} // namespace

SearchResult forEachRecipeText(const std::string& appFolder, const VolumeTable& table,
                               const Platform& platform, const RecipeTextVisit& visit) {
    SearchResult result;
    std::vector<std::string_view> body;
    forEachRecord(appFolder, table, platform, result, {}, [&](VolumeScan& scan, const VolumeScan::Line& t) {
        bool held = false;
        const std::uint64_t next = splitRecord(scan, t, body, held);
        ++result.found;
        if (held)
            visit(scan.view(t.start, t.end), body);
        platform.pumpEvents();
        return next;
    });
    return result;
}

SearchResult forEachRecipeIngredients(const std::string& appFolder, const VolumeTable& table,
                                      const Platform& platform, const RecipeIngredientsVisit& visit) {
    SearchResult result;
    // Each worker reads its records into what the listing keeps; the calling
    // thread hands them on in order.
    auto makeTest = []() -> RecordTest {
        return [body = std::vector<std::string_view>()](VolumeScan& scan, const VolumeScan::Line& t,
                                                        Listing& listing) mutable {
            bool held = false;
            const std::uint64_t next = splitRecord(scan, t, body, held);
            if (held) {
                listing.take(scan, t);
                readRecipeIngredients(body, listing.kept.emplace<RecipeIngredients>());
            }
            return next;
        };
    };
    forEachListingInPieces(
        appFolder, table, platform, result, {}, makeTest,
        [&](Listing& listing) { visit(listing.title, *std::any_cast<RecipeIngredients>(&listing.kept)); },
        [&] {
            platform.pumpEvents();
            return true;
        });
    return result;
}

} // namespace snedar
