#pragma once

#include <functional>
#include <string>

#include "common/Platform.h"
#include "recipes/VolumeTable.h"
#include "search/Finder.h"

namespace snedar {

// The record markers as whole-line finders.
struct MarkerFinders {
    Finder start;
    Finder list;
    Finder stop;
};
const MarkerFinders& markerFinders();

// Called for every title a search finds (Windows-1251).
using TitleSink = std::function<void(const std::string& title)>;

struct SearchResult {
    long found = 0;
    bool readError = false; // a volume failed while being read; the search ended there
    bool aborted = false;
};

// The volumes of entries 1 to 49, in list order, each name once, empty entries skipped.
std::vector<std::string> searchVolumes(const VolumeTable& table);

// The input/output error report for a volume that failed while being read.
void reportVolumeReadError(const std::string& appFolder, const std::string& volumeName,
                           const Platform& platform);

} // namespace snedar
