#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/Platform.h"

namespace snedar::update {

struct UnpackResult {
    bool ok = false;
    std::string message; // Windows-1251, for the user, when not ok
};

struct UnpackLimits {
    // The largest volume an archive may unpack to.
    std::int64_t maxBytes = std::int64_t(1) << 30;
    // Free bytes of the folder; statvfs when not set (tests give a small disk).
    std::function<std::int64_t(const std::string& folder)> freeBytes;
};

// Unpacks the volume expectedName (UTF-8) of the ARJ archive
// dbFolder/archiveName with Debian's arj and puts it in dbFolder as intoName.
// Only that entry is taken (its name compared ignoring letter case, a plain
// name without folders); whatever else the archive holds is never unpacked.
// The entry's size is checked against limits.maxBytes and the free space
// before unpacking, and arj may write no more than that. On failure nothing
// in dbFolder changes.
[[nodiscard]] UnpackResult unpackArchive(const std::string& dbFolder, const std::string& archiveName,
                                         const std::string& expectedName, const std::string& intoName,
                                         const UnpackLimits& limits, EventPump* pump);

} // namespace snedar::update
