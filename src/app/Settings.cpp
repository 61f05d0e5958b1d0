#include "app/Settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/TextFile.h"

namespace snedar::app {

std::string settingsPath(const std::string& appFolder) {
    return appFolder + "/snedar.ini";
}

std::string defaultPicturesFolder(const std::string& appFolder) {
    return appFolder + "/images";
}

Settings defaultSettings(const std::string& appFolder) {
    Settings s;
    s.picturesFolder = defaultPicturesFolder(appFolder);
    return s;
}

Settings parseSettings(const std::vector<std::string>& lines, const std::string& appFolder) {
    Settings s = defaultSettings(appFolder);
    std::size_t pos = 0;
    auto atEnd = [&] { return pos >= lines.size(); };
    // Reading past the end gives an empty line, as the original reader did.
    auto next = [&]() -> std::string { return atEnd() ? std::string() : lines[pos++]; };
    do {
        s.secretAtStart = next() == "1";
        s.doubleClick = next() == "1";
        if (atEnd()) {
            s.picturesFolder = defaultPicturesFolder(appFolder);
        } else {
            s.picturesFolder = toUtf8(next());
        }
        if (!atEnd())
            s.leaveTraces = next() == "1";
        if (!atEnd())
            s.insertSecrets = next() == "1";
    } while (!atEnd());
    return s;
}

std::optional<Settings> readSettingsFile(const std::string& appFolder) {
    auto lines = readLines(settingsPath(appFolder));
    if (!lines)
        return std::nullopt;
    return parseSettings(*lines, appFolder);
}

std::vector<std::string> settingsLines(const Settings& s) {
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    return {flag(s.secretAtStart), flag(s.doubleClick), cp1251(s.picturesFolder), flag(s.leaveTraces),
            flag(s.insertSecrets)};
}

bool writeSettingsFile(const std::string& appFolder, const Settings& s) {
    const std::string path = settingsPath(appFolder);
    // A rename would replace even a read-only file; the user made it read-only
    // to keep it. Its mode bits count even for root, as the read-only flag does.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0))
        return false;
    // Settings are written as they change; an unchanged file is not flushed
    // to disk again, which on a busy disk would hold up the close.
    const auto lines = settingsLines(s);
    if (fileHoldsLines(path, lines))
        return true;
    return atomicWriteLines(path, lines).ok;
}

} // namespace snedar::app
