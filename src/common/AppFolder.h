#pragma once

#include <string>

#include "common/Platform.h"

namespace snedar {

// The folder of the running executable, without a trailing separator (UTF-8).
// Reports "Path of module not found" and returns an empty text when the
// executable's path cannot be had.
std::string GetAppFolder(MessageSeam& messages);

// The folder part of an executable path, as GetAppFolder cuts it.
std::string folderOfExecutable(const std::string& exePath);

// appFolder + relative, where relative is written with "/" (e.g. "/db/base.inf").
inline std::string appPath(const std::string& appFolder, const std::string& relative) {
    return appFolder + relative;
}

} // namespace snedar
