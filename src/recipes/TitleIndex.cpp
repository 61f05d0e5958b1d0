#include "recipes/TitleIndex.h"

#include <cstdio>
#include <cstring>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/LineReader.h"
#include "common/TextFile.h"
#include "common/UpperCase.h"
#include "recipes/RecordMarkers.h"

namespace snedar {
namespace {

const std::string kReadError = cp1251("Ошибка чтения данных в");

} // namespace

bool titleIndexExists(const std::string& appFolder) {
    return canOpenForReading(dbPath(appFolder, "base.ndx"));
}

namespace {

// The section of one volume, appended to out; false (reported) when the volume
// cannot be opened, which gives no section.
bool indexSection(const std::string& appFolder, const std::string& volumeName, long& count,
                  const Platform& platform, std::string& out) {
    LineReader in(volumePath(appFolder, volumeName));
    if (!in.isOpen()) {
        platform.message(kReadError + volumeName);
        return false;
    }
    out += "##";
    out += volumeName;
    out += "\r\n";
    std::string_view title;
    while (in.skipToLine(kStartMarker)) {
        // A start marker on the last line indexes an empty title.
        if (in.next(title))
            out += title;
        out += "\r\n";
        ++count;
    }
    return true;
}

bool reportWriteFailure(const std::string& path, const Platform& platform) {
    platform.message(cp1251("Ошибка записи в файл ") + cp1251(path));
    return false;
}

} // namespace

void IndexVolume(const std::string& appFolder, const std::string& volumeName, long& count,
                 const Platform& platform) {
    std::string section;
    if (!indexSection(appFolder, volumeName, count, platform, section))
        return;
    std::FILE* out = std::fopen(dbPath(appFolder, "base.ndx").c_str(), "ab");
    if (!out)
        return;
    std::fwrite(section.data(), 1, section.size(), out);
    std::fclose(out);
}

IndexBuild createindex(const std::string& appFolder, VolumeTable& table, const Platform& platform) {
    IndexBuild result;
    auto n = readVolumeList(appFolder, table);
    if (!n) {
        platform.message(badIndexMessage());
        result.status = LoadStatus::Fatal;
        return result;
    }
    std::string index;
    for (int k = 1; k <= *n; ++k)
        indexSection(appFolder, table.entries[static_cast<std::size_t>(k)], result.records, platform, index);
    // The index is written whole, through a temporary file: a rebuild cut
    // short by a crash or a full disk leaves no index, which the next reader
    // rebuilds, rather than part of one that would pass for all of it.
    const std::string indexPath = dbPath(appFolder, "base.ndx");
    if (!index.empty() && !atomicWriteBytes(indexPath, index).ok)
        result.written = reportWriteFailure(indexPath, platform);
    const std::string countPath = dbPath(appFolder, "element.inf");
    if (result.written && !atomicWriteLines(countPath, {std::to_string(result.records)}).ok)
        result.written = reportWriteFailure(countPath, platform);
    return result;
}

LoadStatus ReceptList(const std::string& appFolder, const std::string& text, VolumeTable& table,
                      const Platform& platform, std::vector<std::string>& list) {
    if (text.size() < 2)
        return LoadStatus::Ok;
    const std::string upper = ansiUpper(text);
    list.clear();
    const std::string path = dbPath(appFolder, "base.ndx");
    if (!canOpenForReading(path)) {
        if (createindex(appFolder, table, platform).status == LoadStatus::Fatal)
            return LoadStatus::Fatal;
    }
    // Still no index (an empty volume list writes none): the list stays empty.
    LineReader in(path);
    std::string_view line;
    while (in.next(line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (containsIgnoreCase(line, upper))
            list.emplace_back(line);
    }
    return LoadStatus::Ok;
}

} // namespace snedar
