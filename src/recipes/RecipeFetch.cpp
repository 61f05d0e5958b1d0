#include "recipes/RecipeFetch.h"

#include <string_view>

#include "common/LineReader.h"
#include "recipes/RecordMarkers.h"

namespace snedar {
namespace {

bool contains(std::string_view line, std::string_view part) {
    return !part.empty() && line.find(part) != std::string_view::npos;
}

void applyIndexHint(const std::string& appFolder, const std::string& title, VolumeTable& table) {
    LineReader in(dbPath(appFolder, "base.ndx"));
    if (!in.isOpen())
        return;
    std::string section;
    std::string_view line;
    while (in.next(line)) {
        if (line.find("##") != std::string_view::npos) {
            section.assign(line.size() >= 2 ? line.substr(2) : std::string_view{});
        } else if (contains(line, title)) {
            table.current() = section;
            return;
        }
    }
}

bool fetchFromVolume(const std::string& appFolder, const std::string& volume, const std::string& title,
                     FetchedRecipe& out) {
    LineReader in(volumePath(appFolder, volume));
    if (!in.isOpen())
        return false;
    std::string_view line;
    while (in.skipToLine(kStartMarker)) {
        if (!in.next(line))
            return false;
        if (!contains(line, title))
            continue;
        out.found = true;
        out.volume = volume;
        if (in.next(line))
            out.picture1.assign(line);
        if (in.next(line))
            out.picture2.assign(line);
        if (!in.skipToLine(kListMarker))
            return true;
        while (in.next(line) && line != kStopMarker)
            out.body.emplace_back(line);
        return true;
    }
    return false;
}

} // namespace

std::string trimTrailingBlanks(const std::string& title) {
    auto end = title.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : title.substr(0, end + 1);
}

FetchedRecipe FetchRecipe(const std::string& appFolder, const std::string& title, VolumeTable& table) {
    FetchedRecipe r;
    r.trimmedTitle = trimTrailingBlanks(title);
    if (r.trimmedTitle.empty())
        return r; // an empty title is contained nowhere
    applyIndexHint(appFolder, r.trimmedTitle, table);
    const std::string first = table.current();
    for (int k = 0; k < kVolumeSlots; ++k) {
        const std::string& name = table.entries[static_cast<std::size_t>(k)];
        if (name.empty())
            continue;
        // The current volume was already read in full and held no match.
        if (k > 0 && name == first)
            continue;
        if (fetchFromVolume(appFolder, name, r.trimmedTitle, r)) {
            table.current() = name;
            return r;
        }
    }
    return r;
}

} // namespace snedar
