#pragma once

#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar {

// The file a name typed into the save panel stands for (UTF-8): a name with a
// folder separator is the path itself; any other name is a file of the
// application folder with ".txt" after it (an empty name gives ".txt").
std::string exportPath(const std::string& appFolder, const std::string& typedName);

struct ExportResult {
    bool ok = false;
    std::string path; // UTF-8, the file written or refused
};

// Saves the composed lines in Windows-1251, CR LF after each, replacing an
// existing file in one step so that a failed save leaves the old file whole.
// A failure is shown with the path.
[[nodiscard]] ExportResult exportComposed(const std::string& appFolder, const std::string& typedName,
                                          const std::vector<std::string>& lines, const Platform& platform);

} // namespace snedar
