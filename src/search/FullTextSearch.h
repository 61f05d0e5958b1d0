#pragma once

#include <string>

#include "common/Platform.h"
#include "recipes/VolumeTable.h"
#include "search/VolumeWalk.h"

namespace snedar {

// The catalog search: every line of db/base.lst that contains the query,
// ignoring case, with all its tabs removed. A catalog file that cannot be
// opened lists nothing, without a message.
SearchResult CatalogFind(const std::string& appFolder, const std::string& query, const Platform& platform,
                         const TitleSink& found);

// The full search: the title of every record whose title or body contains the
// query, ignoring case; a record is listed once, picture and header lines are
// never searched. Volumes that cannot be opened are passed over; one that fails
// while being read ends the search with the input/output error report.
SearchResult FullFind(const std::string& appFolder, const VolumeTable& table, const std::string& query,
                      const Platform& platform, const TitleSink& found);

// The picture search: records whose picture lines name a GIF file; records
// without pictures are found by their body as the full search finds them.
SearchResult ImageFind(const std::string& appFolder, const VolumeTable& table, const std::string& query,
                       const Platform& platform, const TitleSink& found);

} // namespace snedar
