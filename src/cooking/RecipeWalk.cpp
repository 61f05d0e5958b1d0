#include "cooking/RecipeWalk.h"

#include <cstring>

namespace snedar {

namespace {

SearchResult walk(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                  const std::function<bool(const std::string&)>& take, const RecipeTextVisit& visit) {
    constexpr auto npos = VolumeScan::npos;
    const MarkerFinders& mk = markerFinders();
    SearchResult result;
    std::vector<std::string_view> body;
    forEachRecord(appFolder, table, platform, result, take, [&](VolumeScan& scan, const VolumeScan::Line& t) {
        const VolumeScan::Hit list = scan.findFirst(mk.list, true, mk.stop, t.next);
        std::uint64_t stop = list.pos;
        std::uint64_t bodyStart = npos;
        if (list.pos != npos && list.isA) {
            bodyStart = scan.line(list.pos).next;
            stop = scan.findLine(mk.stop, bodyStart);
        }
        const std::uint64_t bodyEnd = stop == npos ? scan.endPos() : stop;
        const std::uint64_t next = stop == npos ? scan.endPos() : scan.line(stop).next;
        ++result.found;
        // A record too long to keep was given up.
        if (!scan.holds(t.start))
            return next;
        // The body split in memory, once reading is done: a refill may move the buffer.
        body.clear();
        if (bodyStart != npos && bodyStart < bodyEnd) {
            const std::string_view text = scan.view(bodyStart, bodyEnd);
            const char* const begin = text.data();
            const char* const last = begin + text.size();
            for (const char* from = begin; from < last;) {
                // A line ends at CR LF, at a lone LF or at a lone CR.
                const char* lf =
                    static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(last - from)));
                const char* stopAt = lf ? lf : last;
                const char* cr = static_cast<const char*>(
                    std::memchr(from, '\r', static_cast<std::size_t>(stopAt - from)));
                const char* end = cr ? cr : stopAt;
                body.emplace_back(from, static_cast<std::size_t>(end - from));
                if (cr && cr + 1 == lf)
                    from = lf + 1;
                else
                    from = end + 1;
            }
        }
        visit(scan.view(t.start, t.end), body);
        platform.pumpEvents();
        return next;
    });
    return result;
}

} // namespace

SearchResult forEachRecipeText(const std::string& appFolder, const VolumeTable& table,
                               const Platform& platform, const RecipeTextVisit& visit) {
    return walk(appFolder, table, platform, {}, visit);
}

} // namespace snedar
