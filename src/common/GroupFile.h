#pragma once

#include <optional>
#include <string>
#include <vector>

namespace snedar {

// A line that is exactly "####" opens a group; the next line is its key line,
// the following lines up to the next "####" its text lines.
inline constexpr const char* kGroupMarker = "####";

struct Group {
    std::string key;
    std::vector<std::string> lines;
    bool hasKey = true; // false for a "####" that is the file's last line
};

struct GroupFile {
    std::vector<std::string> preamble; // lines before the first "####", kept as they are
    std::vector<Group> groups;

    static GroupFile parse(const std::vector<std::string>& lines);
    [[nodiscard]] static std::optional<GroupFile> load(const std::string& path);
    std::vector<std::string> toLines() const;
};

} // namespace snedar
