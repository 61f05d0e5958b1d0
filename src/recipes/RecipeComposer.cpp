#include "recipes/RecipeComposer.h"

#include "common/Cp1251.h"
#include "common/LineReader.h"
#include "common/TextFile.h"
#include "common/UpperCase.h"

namespace snedar {
namespace {

bool anyVolumeOpens(const std::string& appFolder, const VolumeTable& table) {
    for (const auto& name : table.entries)
        if (!name.empty() && canOpenForReading(volumePath(appFolder, name)))
            return true;
    return false;
}

} // namespace

void InsertSecrets(const std::string& appFolder, const std::string& trimmedTitle,
                   std::vector<std::string>& buffer) {
    static const std::string kHeading = cp1251("Несколько секретов:");
    LineReader in(dbPath(appFolder, "svas.db"));
    if (!in.isOpen())
        return;
    const std::string upper = ansiUpper(trimmedTitle);
    std::string line;
    if (!in.skipToLine("####"))
        return;
    // Here the next line is a group's key.
    while (in.next(line)) {
        if (line.empty() || upper.find(line) == std::string::npos) {
            if (!in.skipToLine("####"))
                return;
            continue;
        }
        buffer.emplace_back();
        buffer.push_back(kHeading);
        bool ended = true;
        while (in.next(line)) {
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

ComposedRecipe composeRecipe(const std::string& appFolder, const std::string& title, VolumeTable& table,
                             bool insertSecrets) {
    ComposedRecipe out;
    out.fetched = FetchRecipe(appFolder, title, table);
    if (!out.fetched.found) {
        out.anyVolumeRead = anyVolumeOpens(appFolder, table);
        return out;
    }
    out.buffer = std::move(out.fetched.body);
    out.fetched.body.clear();
    if (insertSecrets)
        InsertSecrets(appFolder, out.fetched.trimmedTitle, out.buffer);
    return out;
}

} // namespace snedar
