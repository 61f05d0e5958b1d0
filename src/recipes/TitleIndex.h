#pragma once

#include <string>
#include <vector>

#include "common/Platform.h"
#include "recipes/VolumeTable.h"

namespace snedar {

struct IndexBuild {
    LoadStatus status = LoadStatus::Ok; // Fatal: the message was shown, the program must end
    long records = 0;
    bool written = true; // false: the index or the count could not be written (reported)
};

// Rebuilds db/base.ndx (callers start it only when the index is missing) and
// db/element.inf from the volumes, reloading the volume list. Both are
// replaced whole, so a rebuild that fails or is cut short leaves no partial index.
IndexBuild createindex(const std::string& appFolder, VolumeTable& table, const Platform& platform);

// Appends the section of one volume to db/base.ndx and adds its records to count.
void IndexVolume(const std::string& appFolder, const std::string& volumeName, long& count,
                 const Platform& platform);

bool titleIndexExists(const std::string& appFolder);

// The title query: list becomes the index lines containing text, ignoring case,
// in index order; texts shorter than two characters leave it as it is.
LoadStatus ReceptList(const std::string& appFolder, const std::string& text, VolumeTable& table,
                      const Platform& platform, std::vector<std::string>& list);

} // namespace snedar
