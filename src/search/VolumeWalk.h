#pragma once

#include <functional>
#include <string>

#include "common/Platform.h"
#include "recipes/VolumeTable.h"
#include "search/Finder.h"
#include "search/VolumeScan.h"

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

// Called for each record with its title line (the record is kept in the scan
// from its start line on); returns where the walk goes on, a line start after
// the title, or VolumeScan::npos to leave the volume.
using RecordVisit = std::function<std::uint64_t(VolumeScan& scan, const VolumeScan::Line& title)>;

// The record walk of the full-text and ingredient searches: every record of
// the searched volumes that take accepts (all when take is empty), in order.
// A volume that fails while being read is reported and ends the walk
// (result.readError); so does result.aborted once a visit sets it.
void forEachRecord(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                   SearchResult& result, const std::function<bool(const std::string& volume)>& take,
                   const RecordVisit& visit);

} // namespace snedar
