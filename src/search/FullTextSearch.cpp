#include "search/FullTextSearch.h"

#include "common/Cp1251.h"
#include "common/LineReader.h"
#include "search/VolumeScan.h"

namespace snedar {
namespace {

enum class Kind { Full, Pictures };

constexpr auto npos = VolumeScan::npos;

// Where the scan goes on after a record: past its stop line, or past the end.
std::uint64_t afterStop(VolumeScan& scan, std::uint64_t stop) {
    return stop == npos ? scan.endPos() : scan.line(stop).next;
}

// The first body line of the record [bodyFrom, bodyEnd) that contains the
// query; npos when there is none (or the record has no list marker).
std::uint64_t bodyHit(VolumeScan& scan, const Finder& query, std::uint64_t afterTitle, std::uint64_t bodyEnd) {
    if (query.empty())
        return npos;
    std::uint64_t list = scan.findLineIn(markerFinders().list, afterTitle, bodyEnd);
    if (list == npos)
        return npos; // no list marker before the stop line: no body to search
    return scan.find(query, scan.line(list).next, bodyEnd);
}

void scanVolume(VolumeScan& scan, Kind kind, const Finder& query, const Finder& gif, const Platform& platform,
                const TitleSink& found, SearchResult& result, std::string& title) {
    const MarkerFinders& mk = markerFinders();
    std::uint64_t pos = 0;
    for (;;) {
        scan.keepFrom(pos);
        const std::uint64_t start = scan.findLine(mk.start, pos);
        if (start == npos)
            return;
        scan.keepFrom(start);
        const VolumeScan::Line t = scan.line(scan.line(start).next);
        bool listed = false;
        std::uint64_t stop;
        if (kind == Kind::Full) {
            listed = scan.contains(query, t.start, t.end);
            if (listed)
                title.assign(scan.view(t.start, t.end));
            stop = scan.findLine(mk.stop, t.next);
        } else {
            const VolumeScan::Line p1 = scan.line(t.next);
            const VolumeScan::Line p2 = scan.line(p1.next);
            const bool hasPicture = p1.end > p1.start || p2.end > p2.start;
            listed = hasPicture && (scan.contains(gif, p1.start, p1.end) || scan.contains(gif, p2.start, p2.end));
            if (listed)
                title.assign(scan.view(t.start, t.end));
            stop = scan.findLine(mk.stop, t.next);
            if (hasPicture) {
                if (listed) {
                    found(title);
                    ++result.found;
                }
                pos = afterStop(scan, stop);
                platform.pumpEvents();
                continue;
            }
        }
        if (listed) {
            found(title);
            ++result.found;
            pos = afterStop(scan, stop);
        } else {
            const std::uint64_t bodyEnd = stop == npos ? scan.endPos() : stop;
            const std::uint64_t hit = bodyHit(scan, query, t.next, bodyEnd);
            if (hit != npos) {
                title.assign(scan.view(t.start, t.end));
                found(title);
                ++result.found;
                // The rest of the record is passed over by looking for the next start line.
                pos = scan.line(hit).next;
            } else {
                pos = afterStop(scan, stop);
            }
        }
        platform.pumpEvents();
    }
}

SearchResult scanVolumes(const std::string& appFolder, const VolumeTable& table, Kind kind,
                         const std::string& query, const Platform& platform, const TitleSink& found) {
    SearchResult result;
    const Finder q(query, Finder::Mode::IgnoreCase);
    static const Finder gif("GIF", Finder::Mode::IgnoreCase);
    std::string title;
    for (const std::string& name : searchVolumes(table)) {
        VolumeScan scan(volumePath(appFolder, name));
        if (!scan.isOpen())
            continue;
        scanVolume(scan, kind, q, gif, platform, found, result, title);
        if (scan.failed()) {
            result.readError = true;
            reportVolumeReadError(appFolder, name, platform);
            break;
        }
    }
    return result;
}

} // namespace

SearchResult CatalogFind(const std::string& appFolder, const std::string& query, const Platform& platform,
                         const TitleSink& found) {
    static const std::string kReadError = cp1251("Ошибка чтения индекса бызы данных");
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
