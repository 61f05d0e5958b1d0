#include "recipes/RecipeFetch.h"

#include <optional>
#include <string_view>

#include "common/LineReader.h"
#include "recipes/Finder.h"
#include "recipes/RecordMarkers.h"
#include "recipes/TitlePositions.h"
#include "recipes/VolumeScan.h"

namespace snedar {
namespace {

bool contains(std::string_view line, std::string_view part) {
    return !part.empty() && line.find(part) != std::string_view::npos;
}

// A title line names the title itself when it equals it but for trailing blanks.
bool equalTitle(std::string_view line, std::string_view title) {
    const auto end = line.find_last_not_of(' ');
    return line.substr(0, end == std::string_view::npos ? 0 : end + 1) == title;
}

struct Hint {
    bool indexRead = false;
    bool equalFound = false;
};

// The volume of the index line equal to the title becomes the current one;
// without such a line, that of the first line containing it.
Hint applyIndexHint(const std::string& appFolder, const std::string& title, VolumeTable& table) {
    Hint hint;
    LineReader in(dbPath(appFolder, "base.ndx"));
    if (!in.isOpen())
        return hint;
    hint.indexRead = true;
    std::string section;
    std::optional<std::string> containing;
    std::string_view line;
    while (in.next(line)) {
        if (line.find("##") != std::string_view::npos) {
            section.assign(line.size() >= 2 ? line.substr(2) : std::string_view{});
        } else if (contains(line, title)) {
            if (equalTitle(line, title)) {
                table.current() = section;
                hint.equalFound = true;
                return hint;
            }
            if (!containing)
                containing = section;
        }
    }
    if (containing)
        table.current() = *containing;
    return hint;
}

enum class VolumeMatch { Found, OnlyContaining, None };

// The first record of the volume whose title equals the title (exact) or
// contains it; an exact look notes whether a containing title stood there.
VolumeMatch fetchFromVolume(const std::string& appFolder, const std::string& volume, const std::string& title,
                            bool exact, FetchedRecipe& out) {
    LineReader in(volumePath(appFolder, volume));
    if (!in.isOpen())
        return VolumeMatch::None;
    bool sawContaining = false;
    std::string_view line;
    while (in.skipToLine(kStartMarker)) {
        if (!in.next(line))
            break;
        if (!contains(line, title))
            continue;
        if (exact && !equalTitle(line, title)) {
            sawContaining = true;
            continue;
        }
        out.found = true;
        out.volume = volume;
        if (in.next(line))
            out.picture1.assign(line);
        if (in.next(line))
            out.picture2.assign(line);
        bool listed = false;
        while (in.next(line)) {
            if (line == kListMarker) {
                listed = true;
                break;
            }
            // A record without its list marker runs on to the end of the volume.
            if (out.header.size() < 64)
                out.header.emplace_back(line);
        }
        if (!listed)
            return VolumeMatch::Found;
        while (in.next(line) && line != kStopMarker)
            out.body.emplace_back(line);
        return VolumeMatch::Found;
    }
    return sawContaining ? VolumeMatch::OnlyContaining : VolumeMatch::None;
}

// The record at a place the positions file gives, read as fetchFromVolume
// reads the record it finds; false when the place does not hold the title
// (the scans then answer).
bool fetchAtPlace(const std::string& appFolder, const TitlePlace& place, const std::string& title,
                  FetchedRecipe& out) {
    static const Finder list(kListMarker, Finder::Mode::Exact);
    VolumeScan scan(volumePath(appFolder, place.volume), std::size_t{1} << 16);
    if (!scan.startAt(place.titleOffset))
        return false;
    const VolumeScan::Line t = scan.line(place.titleOffset);
    if (t.start != place.titleOffset || !equalTitle(scan.view(t.start, t.end), title))
        return false;
    FetchedRecipe r;
    r.trimmedTitle = out.trimmedTitle;
    r.found = true;
    r.volume = place.volume;
    const VolumeScan::Line p1 = scan.line(t.next);
    r.picture1.assign(scan.view(p1.start, p1.end));
    const VolumeScan::Line p2 = scan.line(p1.next);
    r.picture2.assign(scan.view(p2.start, p2.end));
    std::uint64_t at = scan.findLine(list, p2.next);
    if (at != VolumeScan::npos) {
        for (at = scan.line(at).next; !scan.atEnd(at);) {
            scan.keepFrom(at);
            const VolumeScan::Line l = scan.line(at);
            const std::string_view text = scan.view(l.start, l.end);
            if (text == kStopMarker)
                break;
            r.body.emplace_back(text);
            at = l.next;
        }
    }
    if (scan.failed() || scan.takeOverflow())
        return false;
    out = std::move(r);
    return true;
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
    // The first equal title of the index, found through its positions, is the
    // record that the scans below would find: its volume first, its first equal record.
    if (const auto place = lookUpTitlePlace(appFolder, r.trimmedTitle)) {
        if (fetchAtPlace(appFolder, *place, r.trimmedTitle, r)) {
            table.current() = place->volume;
            return r;
        }
    }
    const Hint hint = applyIndexHint(appFolder, r.trimmedTitle, table);
    // The volumes in scan order: the current one first, then the list, each once.
    std::vector<std::string> order;
    const std::string first = table.current();
    for (int k = 0; k < kVolumeSlots; ++k) {
        const std::string& name = table.entries[static_cast<std::size_t>(k)];
        if (!name.empty() && (k == 0 || name != first))
            order.push_back(name);
    }
    auto found = [&](const std::string& name) {
        table.current() = name;
        return r;
    };
    // A record titled exactly as asked wins over a longer title that contains
    // it. An index without an equal line tells that none exists: the first
    // containing title is then taken at once.
    const bool lookForEqual = !hint.indexRead || hint.equalFound;
    if (lookForEqual) {
        const std::string* firstContaining = nullptr;
        for (const std::string& name : order) {
            const VolumeMatch m = fetchFromVolume(appFolder, name, r.trimmedTitle, true, r);
            if (m == VolumeMatch::Found)
                return found(name);
            if (m == VolumeMatch::OnlyContaining && !firstContaining)
                firstContaining = &name;
        }
        if (firstContaining &&
            fetchFromVolume(appFolder, *firstContaining, r.trimmedTitle, false, r) == VolumeMatch::Found)
            return found(*firstContaining);
        return r;
    }
    for (const std::string& name : order) {
        if (fetchFromVolume(appFolder, name, r.trimmedTitle, false, r) == VolumeMatch::Found)
            return found(name);
    }
    return r;
}

} // namespace snedar
