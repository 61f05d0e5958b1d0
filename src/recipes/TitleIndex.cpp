#include "recipes/TitleIndex.h"

#include <cstdio>
#include <cstring>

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

void IndexVolume(const std::string& appFolder, const std::string& volumeName, long& count,
                 const Platform& platform) {
    LineReader in(volumePath(appFolder, volumeName));
    if (!in.isOpen()) {
        platform.message(kReadError + volumeName);
        return;
    }
    std::FILE* out = std::fopen(dbPath(appFolder, "base.ndx").c_str(), "ab");
    if (!out)
        return;
    std::vector<char> outBuf(1 << 16);
    std::setvbuf(out, outBuf.data(), _IOFBF, outBuf.size());
    std::fputs("##", out);
    std::fwrite(volumeName.data(), 1, volumeName.size(), out);
    std::fputs("\r\n", out);
    std::string_view title;
    while (in.skipToLine(kStartMarker)) {
        // A start marker on the last line indexes an empty title.
        if (in.next(title) && !title.empty())
            std::fwrite(title.data(), 1, title.size(), out);
        std::fputs("\r\n", out);
        ++count;
    }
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
    for (int k = 1; k <= *n; ++k)
        IndexVolume(appFolder, table.entries[static_cast<std::size_t>(k)], result.records, platform);
    writeLines(dbPath(appFolder, "element.inf"), {std::to_string(result.records)});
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
