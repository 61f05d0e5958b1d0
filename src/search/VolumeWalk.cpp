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
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    }
    return out;
}

void reportVolumeReadError(const std::string& appFolder, const std::string& volumeName,
                           const Platform& platform) {
    static const std::string kText = cp1251("Ошибка ввода-вывода");
    platform.message(kText + "\r\n" + cp1251(appFolder + "/db/") + volumeName);
}

} // namespace snedar
