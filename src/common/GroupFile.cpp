/*
 * Splits lines into a preamble and marked groups and joins them again, such that toLines gives
 * back the lines that parse was given.
 */
#include "common/GroupFile.h"

#include "common/TextFile.h"

namespace snedar {

GroupFile GroupFile::parse(const std::vector<std::string>& lines) {
    GroupFile gf;
    std::size_t i = 0;
    for (; i < lines.size() && lines[i] != kGroupMarker; ++i)
        gf.preamble.push_back(lines[i]);
    while (i < lines.size()) {
        ++i; // the marker
        Group g;
        if (i < lines.size()) {
            // Taken without a look at its content: a second marker straight after the first
            // becomes the key, not a new group.
            g.key = lines[i++];
        } else {
            g.hasKey = false;
        }
        for (; i < lines.size() && lines[i] != kGroupMarker; ++i)
            g.lines.push_back(lines[i]);
        gf.groups.push_back(std::move(g));
    }
    return gf;
}

std::optional<GroupFile> GroupFile::load(const std::string& path) {
    auto lines = readLines(path);
    if (!lines)
        return std::nullopt;
    return parse(*lines);
}

std::vector<std::string> GroupFile::toLines() const {
    std::vector<std::string> out = preamble;
    for (const auto& g : groups) {
        out.emplace_back(kGroupMarker);
        // Tells a missing key from an empty one; otherwise a final marker would gain an empty
        // line.
        if (g.hasKey)
            out.push_back(g.key);
        out.insert(out.end(), g.lines.begin(), g.lines.end());
    }
    return out;
}

} // namespace snedar
