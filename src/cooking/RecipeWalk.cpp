#include "cooking/RecipeWalk.h"

namespace snedar {

SearchResult forEachRecipeText(const std::string& appFolder, const VolumeTable& table,
                               const Platform& platform, const RecipeTextVisit& visit) {
    constexpr auto npos = VolumeScan::npos;
    const MarkerFinders& mk = markerFinders();
    SearchResult result;
    std::vector<std::string_view> body;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    forEachRecord(appFolder, table, platform, result, {}, [&](VolumeScan& scan, const VolumeScan::Line& t) {
        const VolumeScan::Hit list = scan.findFirst(mk.list, true, mk.stop, t.next);
        std::uint64_t stop = list.pos;
        body.clear();
        ranges.clear();
        if (list.pos != npos && list.isA) {
            stop = scan.findLine(mk.stop, scan.line(list.pos).next);
            if (!scan.holds(t.start))
                return stop == npos ? scan.endPos() : scan.line(stop).next;
            const std::uint64_t end = stop == npos ? scan.endPos() : stop;
            for (std::uint64_t p = scan.line(list.pos).next; p < end;) {
                const VolumeScan::Line l = scan.line(p);
                ranges.emplace_back(l.start, l.end);
                if (l.next <= p)
                    break;
                p = l.next;
            }
        }
        // Views only once reading is done: a refill may move the buffer.
        for (const auto& [from, to] : ranges)
            body.push_back(scan.view(from, to));
        if (scan.holds(t.start))
            visit(scan.view(t.start, t.end), body);
        ++result.found;
        platform.pumpEvents();
        return stop == npos ? scan.endPos() : scan.line(stop).next;
    });
    return result;
}

} // namespace snedar
