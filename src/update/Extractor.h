#pragma once

#include <string>

#include "common/Platform.h"

namespace snedar::update {

struct UnpackResult {
    bool ok = false;
    std::string message; // Windows-1251, for the user, when not ok
};

// Unpacks the ARJ archive dbFolder/archiveName (UTF-8 name) with Debian's arj
// and moves what it holds into dbFolder. Every entry must be a plain file name
// (no folders, no way out of dbFolder), the unpacker must succeed, and
// expectedName must be among the files; otherwise nothing is moved.
UnpackResult unpackArchive(const std::string& dbFolder, const std::string& archiveName,
                           const std::string& expectedName, EventPump* pump);

} // namespace snedar::update
