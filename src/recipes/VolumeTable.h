#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/Platform.h"

namespace snedar {

inline constexpr int kVolumeSlots = 50; // entry 0: current volume; 1..49: base.inf
inline constexpr int kMaxVolumes = 49;

// "Ошибка чтения индекса базы данных", in Windows-1251.
const std::string& badIndexMessage();

struct VolumeTable {
    std::array<std::string, kVolumeSlots> entries;

    void clear() {
        for (auto& e : entries)
            e.clear();
    }
    std::string& current() { return entries[0]; }
};

// Path of a volume (Windows-1251 name) in the application folder's db/.
std::string volumePath(const std::string& appFolder, const std::string& volumeName);
std::string dbPath(const std::string& appFolder, const char* fileName);

// Fills entries 1..49 from the first 49 lines of db/base.inf, leaving the rest
// unchanged; the number of lines read, or nothing when the file cannot be opened.
std::optional<int> readVolumeList(const std::string& appFolder, VolumeTable& table);

enum class LoadStatus { Ok, Fatal };

// The start-up load. Fatal means the message was shown and the program must end now.
LoadStatus LoadVolumeList(const std::string& appFolder, VolumeTable& table, const Platform& platform);

} // namespace snedar
