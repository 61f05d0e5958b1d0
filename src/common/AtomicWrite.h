#pragma once

#include <string>
#include <vector>

namespace snedar {

struct WriteResult {
    bool ok = false;
    std::string error; // what failed, for the developer; the user sees the caller's message
};

// Replaces path with the given lines (CR LF after each) so that a crash at any
// moment leaves either the old or the new file: the lines go to tempPath in the
// same folder, are flushed to disk, and the temporary file is renamed over the
// old one. tempPath empty means path + ".tmp". On failure the old file stays.
WriteResult atomicWriteLines(const std::string& path, const std::vector<std::string>& lines,
                             const std::string& tempPath = {});

// The same for content already laid out as bytes.
WriteResult atomicWriteBytes(const std::string& path, const std::string& bytes, const std::string& tempPath = {});

} // namespace snedar
