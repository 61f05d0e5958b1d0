#pragma once

#include <optional>
#include <string>
#include <vector>

namespace snedar::app {

// The five settings of snedar.ini, held for the whole run.
struct Settings {
    bool secretAtStart = true;
    bool doubleClick = false;
    std::string picturesFolder; // UTF-8 path; the file holds it in Windows-1251
    bool leaveTraces = false;
    bool insertSecrets = true;
};

// Defaults for an installation in appFolder (the pictures folder is appFolder + "/images").
Settings defaultSettings(const std::string& appFolder);
std::string defaultPicturesFolder(const std::string& appFolder);

// The settings a file of these lines gives, starting from the defaults. The
// file is read in groups of five lines until its end; the last group wins.
Settings parseSettings(const std::vector<std::string>& lines, const std::string& appFolder);

// snedar.ini of appFolder; nothing when it cannot be opened (the first run).
[[nodiscard]] std::optional<Settings> readSettingsFile(const std::string& appFolder);

std::vector<std::string> settingsLines(const Settings& s);

// Replaces snedar.ini atomically; a file that holds these settings already is
// left alone. A file that exists but may not be written stays as it is
// (false); the caller says nothing to the user.
[[nodiscard]] bool writeSettingsFile(const std::string& appFolder, const Settings& s);

std::string settingsPath(const std::string& appFolder);

} // namespace snedar::app
