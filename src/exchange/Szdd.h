#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace snedar {

// The SZDD format of Microsoft's file compression tool (COMPRESS.EXE,
// expanded by LZCopy): recognised by its eight-byte magic.
bool isSzdd(const std::string& bytes);

// The expanded content, or nothing when the data are damaged or would expand
// beyond maxBytes.
std::optional<std::string> expandSzdd(const std::string& bytes, std::size_t maxBytes);

struct ExpandResult {
    bool ok = false;
    std::string error; // Windows-1251, for the user
};

// Copies source to destination, expanding an SZDD file; any other file is
// copied unchanged. The destination is replaced only by a complete result.
ExpandResult ExpandFile(const std::string& source, const std::string& destination);

} // namespace snedar
