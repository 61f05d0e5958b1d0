/*
 * Builds the text shown for a recipe. The fetched body becomes the display buffer, and on request
 * the matching groups of svas.db are added behind it. In that file a "####" line starts a group,
 * the next line is its key, and the lines up to the next "####" or the end of the file are its
 * text.
 */
#include "recipes/RecipeComposer.h"

#include "common/Cp1251.h"
#include "common/TextFile.h"
#include "common/UpperCase.h"

namespace snedar {
namespace {

// Asked only after a failed fetch, to tell an unknown title from a table in which no volume can be
// opened.
bool anyVolumeOpens(const std::string& appFolder, const VolumeTable& table) {
    for (const auto& name : table.entries)
        if (!name.empty() && canOpenForReading(volumePath(appFolder, name)))
            return true;
    return false;
}

} // namespace

void InsertSecrets(const std::vector<std::string>& svasLines, const std::string& trimmedTitle,
                   std::vector<std::string>& buffer) {
    static const std::string kHeading = cp1251("Несколько секретов:");
    const std::string upper = ansiUpper(trimmedTitle);
    std::size_t i = 0;
    // Leaves i on the line after the marker, which is a key, or returns false when no marker
    // remains.
    auto skipToMarker = [&] {
        while (i < svasLines.size() && svasLines[i] != "####")
            ++i;
        if (i == svasLines.size())
            return false;
        ++i;
        return true;
    };
    if (!skipToMarker())
        return;
    // Here the next line is a group's key.
    while (i < svasLines.size()) {
        const std::string& key = svasLines[i++];
        // find() reports an empty key in any title, so a group without a key must be skipped
        // explicitly.
        if (key.empty() || upper.find(key) == std::string::npos) {
            if (!skipToMarker())
                return;
            continue;
        }
        buffer.emplace_back();
        buffer.push_back(kHeading);
        // Stays true when the lines run out before another marker; that last group gets no closing
        // blank line. Otherwise the marker is already consumed and i stands on the next key.
        bool ended = true;
        while (i < svasLines.size()) {
            const std::string& line = svasLines[i++];
            if (line == "####") {
                ended = false;
                break;
            }
            buffer.push_back(line);
        }
        if (ended)
            return;
        buffer.emplace_back();
    }
}

void InsertSecrets(const std::string& appFolder, const std::string& trimmedTitle,
                   std::vector<std::string>& buffer) {
    if (auto lines = readLines(dbPath(appFolder, "svas.db")))
        InsertSecrets(*lines, trimmedTitle, buffer);
}

ComposedRecipe composeRecipe(const std::string& appFolder, const std::string& title, VolumeTable& table,
                             bool insertSecrets) {
    ComposedRecipe out;
    out.fetched = FetchRecipe(appFolder, title, table);
    if (!out.fetched.found) {
        out.anyVolumeRead = anyVolumeOpens(appFolder, table);
        return out;
    }
    out.buffer = std::move(out.fetched.body);
    // A moved-from vector has no guaranteed content; clearing makes the body reliably empty.
    out.fetched.body.clear();
    if (insertSecrets)
        InsertSecrets(appFolder, out.fetched.trimmedTitle, out.buffer);
    return out;
}

} // namespace snedar
