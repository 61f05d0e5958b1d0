/*
 * Walks the records of the listed volumes and hands each one to a visit. Every volume gets its own
 * VolumeScan; in it the walk releases the bytes behind it, finds the next start marker, then pins
 * the record from there while the visit reads on and answers with the next position. Over-long
 * records are reported at most once per volume and passed over, whereas a read error ends the
 * whole search.
 */
#include "search/VolumeWalk.h"

#include <algorithm>

#include "common/Cp1251.h"
#include "recipes/RecordMarkers.h"

namespace snedar {

const MarkerFinders& markerFinders() {
    static const MarkerFinders m{Finder(kStartMarker, Finder::Mode::Exact),
                                 Finder(kListMarker, Finder::Mode::Exact),
                                 Finder(kStopMarker, Finder::Mode::Exact)};
    return m;
}

std::vector<std::string> searchVolumes(const VolumeTable& table) {
    std::vector<std::string> out;
    for (int k = 1; k <= kMaxVolumes; ++k) {
        const std::string& name = table.entries[static_cast<std::size_t>(k)];
        // The first appearance of a name sets its place in the order; names count as equal only
        // when their bytes match.
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    }
    return out;
}

namespace {

void reportOverlongRecord(const std::string& appFolder, const std::string& volumeName,
                          const Platform& platform) {
    // The 8 MB in the text is VolumeScan::kMaxKept, the limit the walk takes by default, so the
    // two have to change together.
    static const std::string kText = cp1251("Запись или строка длиннее 8 МБ пропущена при поиске в файле ");
    platform.message(kText + cp1251(appFolder + "/db/") + volumeName);
}

} // namespace

void forEachRecord(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                   SearchResult& result, const std::function<bool(const std::string& volume)>& take,
                   const RecordVisit& visit) {
    const MarkerFinders& mk = markerFinders();
    for (const std::string& name : searchVolumes(table)) {
        if (take && !take(name))
            continue;
        VolumeScan scan(volumePath(appFolder, name));
        if (!scan.isOpen())
            continue;
        std::uint64_t pos = 0;
        bool told = false;
        while (pos != VolumeScan::npos) {
            scan.keepFrom(pos);
            const std::uint64_t start = scan.findLine(mk.start, pos);
            if (start == VolumeScan::npos)
                break;
            scan.keepFrom(start);
            pos = visit(scan, scan.line(scan.line(start).next));
            if (scan.takeOverflow() && !told) {
                reportOverlongRecord(appFolder, name, platform);
                told = true;
            }
        }
        // The last findLine() can give something up and then return npos, which leaves the loop
        // before the check inside it.
        if (scan.takeOverflow() && !told)
            reportOverlongRecord(appFolder, name, platform);
        if (scan.failed()) {
            result.readError = true;
            reportVolumeReadError(appFolder, name, platform);
            return;
        }
        // Looked at only between volumes: a visit that sets aborted must also return npos to leave
        // the current volume at once.
        if (result.aborted)
            return;
    }
}

void reportVolumeReadError(const std::string& appFolder, const std::string& volumeName,
                           const Platform& platform) {
    static const std::string kText = cp1251("Ошибка ввода-вывода");
    platform.message(kText + "\r\n" + cp1251(appFolder + "/db/") + volumeName);
}

} // namespace snedar
