#include "search/FullTextSearch.h"

#include "common/Cp1251.h"
#include "common/LineReader.h"
#include "recipes/VolumeScan.h"

namespace snedar {
namespace {

enum class Kind { Full, Pictures };

constexpr auto npos = VolumeScan::npos;

// Where the scan goes on after a record: past its stop line, or past the end.
std::uint64_t afterStop(VolumeScan& scan, std::uint64_t stop) {
    return stop == npos ? scan.endPos() : scan.line(stop).next;
}

// The body of the record whose title line ends at afterTitle: the first body
// line holding the query, or the stop line, whichever comes first, each found
// in one pass. A list marker must come before the stop line, or the record has
// no body to search.
struct BodyTest {
    std::uint64_t hit = npos;  // where the query stands in a body line
    std::uint64_t stop = npos; // the stop line when there was no hit
};

BodyTest testBody(VolumeScan& scan, const Finder& query, std::uint64_t afterTitle) {
    const MarkerFinders& mk = markerFinders();
    BodyTest t;
    const VolumeScan::Hit list = scan.findFirst(mk.list, true, mk.stop, afterTitle);
    if (list.pos == npos || !list.isA) {
        t.stop = list.pos;
        return t;
    }
    const VolumeScan::Hit body = scan.findFirst(query, false, mk.stop, scan.line(list.pos).next);
    (body.isA ? t.hit : t.stop) = body.pos;
    return t;
}

SearchResult scanVolumes(const std::string& appFolder, const VolumeTable& table, Kind kind,
                         const std::string& query, const Platform& platform, const TitleSink& found) {
    SearchResult result;
    const Finder q(query, Finder::Mode::IgnoreCase);
    static const Finder gif("GIF", Finder::Mode::IgnoreCase);
    auto makeTest = [&]() -> RecordTest {
        return [&q, kind](VolumeScan& scan, const VolumeScan::Line& t, Listing& listing) {
            const MarkerFinders& mk = markerFinders();
            bool skipRecord = false; // listed by its title or pictures, or not searched by body
            bool passOver = false;   // a picture that is not a GIF: the record is passed over
            if (kind == Kind::Full) {
                skipRecord = scan.contains(q, t.start, t.end);
            } else {
                const VolumeScan::Line p1 = scan.line(t.next);
                const VolumeScan::Line p2 = scan.line(p1.next);
                skipRecord = p1.end > p1.start || p2.end > p2.start;
                passOver = skipRecord && !scan.contains(gif, p1.start, p1.end) &&
                           !scan.contains(gif, p2.start, p2.end);
            }
            if (passOver)
                return afterStop(scan, scan.findLine(mk.stop, t.next));
            if (skipRecord) {
                listing.take(scan, t);
                return afterStop(scan, scan.findLine(mk.stop, t.next));
            }
            const BodyTest body = testBody(scan, q, t.next);
            if (body.hit == npos)
                return afterStop(scan, body.stop);
            listing.take(scan, t);
            // The rest of the record is passed over by looking for the next start line.
            return scan.line(body.hit).next;
        };
    };
    forEachRecordInOrder(appFolder, table, platform, result, {}, makeTest, found, [&] {
        platform.pumpEvents();
        return true;
    });
    return result;
}

} // namespace

SearchResult CatalogFind(const std::string& appFolder, const std::string& query, const Platform& platform,
                         const TitleSink& found) {
    static const std::string kReadError = cp1251("Ошибка чтения индекса базы данных");
    SearchResult result;
    LineReader in(dbPath(appFolder, "base.lst"));
    if (!in.isOpen())
        return result;
    const Finder q(query, Finder::Mode::IgnoreCase);
    std::string_view line;
    std::string entry;
    while (in.next(line)) {
        platform.pumpEvents();
        if (!q.in(line))
            continue;
        entry.clear();
        for (char c : line) {
            if (c != '\t')
                entry.push_back(c);
        }
        found(entry);
        ++result.found;
    }
    if (in.failed()) {
        result.readError = true;
        platform.message(kReadError);
    }
    return result;
}

SearchResult FullFind(const std::string& appFolder, const VolumeTable& table, const std::string& query,
                      const Platform& platform, const TitleSink& found) {
    return scanVolumes(appFolder, table, Kind::Full, query, platform, found);
}

SearchResult ImageFind(const std::string& appFolder, const VolumeTable& table, const std::string& query,
                       const Platform& platform, const TitleSink& found) {
    return scanVolumes(appFolder, table, Kind::Pictures, query, platform, found);
}

} // namespace snedar
