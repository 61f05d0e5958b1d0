#pragma once

#include <optional>
#include <string>
#include <vector>

namespace snedar {

// comment/ + the trimmed title (UTF-8 path), a name differing only in letter
// case standing for it; nothing when the title cannot be a file name there.
std::optional<std::string> commentFileOf(const std::string& appFolder, const std::string& trimmedTitle);

// The whole comment of a title, line by line; nothing when it has no comment
// file (or the file cannot be read).
std::optional<std::vector<std::string>> readCommentFile(const std::string& appFolder,
                                                        const std::string& trimmedTitle);

} // namespace snedar
