/*
 * Forms the paths of the database files and loads the volume list into the table. Loading starts
 * at slot 1, so the current volume in slot 0 survives a reload.
 */
#include "recipes/VolumeTable.h"

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/LineReader.h"

namespace snedar {

const std::string& badIndexMessage() {
    static const std::string text = cp1251("Ошибка чтения индекса базы данных");
    return text;
}

std::string dbPath(const std::string& appFolder, const char* fileName) {
    return appFolder + "/db/" + fileName;
}

std::string volumePath(const std::string& appFolder, const std::string& volumeName) {
    return dataFilePath(appFolder + "/db", volumeName);
}

std::optional<int> readVolumeList(const std::string& appFolder, VolumeTable& table) {
    LineReader r(dbPath(appFolder, "base.inf"), 1 << 14);
    if (!r.isOpen())
        return std::nullopt;
    int n = 0;
    std::string line;
    // The limit is tested before the read, so a fiftieth line is never fetched. An empty line
    // takes a slot and counts like the others.
    for (int k = 1; k <= kMaxVolumes && r.next(line); ++k) {
        table.entries[static_cast<std::size_t>(k)] = line;
        n = k;
    }
    return n;
}

LoadStatus LoadVolumeList(const std::string& appFolder, VolumeTable& table, const Platform& platform) {
    // Tests whether the file opened, not how many lines it had: an empty list gives 0 and still
    // loads as Ok.
    if (!readVolumeList(appFolder, table)) {
        platform.message(badIndexMessage());
        return LoadStatus::Fatal;
    }
    return LoadStatus::Ok;
}

} // namespace snedar
