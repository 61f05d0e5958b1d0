/*
 * Builds, checks and searches base.ndx, the list of titles gathered from the volumes. Each volume
 * that opens gives a "##" line with its name, followed by one line per record. A rebuild fills a
 * temporary file, renames it over the index and then stores the record count in element.inf, which
 * the completeness check compares with the lines found. A query rebuilds the index first when it
 * cannot be opened, then scans it from the top.
 */
#include "recipes/TitleIndex.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "common/AtomicWrite.h"

#include "common/Cp1251.h"
#include "common/LineReader.h"
#include "common/TextFile.h"
#include "common/UpperCase.h"
#include "recipes/RecordMarkers.h"

namespace snedar {
namespace {

const std::string kReadError = cp1251("Ошибка чтения данных в");

void reportIndexWriteError(const std::string& path, const std::string& why, const Platform& platform) {
    static const std::string kText = cp1251("Не могу записать индекс базы данных ");
    platform.message(kText + cp1251(path) + ": " + cp1251(why));
}

} // namespace

bool titleIndexExists(const std::string& appFolder) {
    return canOpenForReading(dbPath(appFolder, "base.ndx"));
}

bool titleIndexComplete(const std::string& appFolder) {
    auto counted = readLines(dbPath(appFolder, "element.inf"));
    if (!counted || counted->empty())
        return false;
    char* end = nullptr;
    const std::string& text = counted->front();
    const long want = std::strtol(text.c_str(), &end, 10);
    // The whole first line must be a number: strtol stops at the "x" of "12x", end does not reach
    // the terminator, and the index counts as incomplete.
    if (text.empty() || *end != '\0' || want < 0)
        return false;
    LineReader in(dbPath(appFolder, "base.ndx"));
    if (!in.isOpen())
        return false;
    long titles = 0;
    std::string_view line;
    while (in.next(line)) {
        // Empty lines are counted too, because IndexVolume writes and counts a line for a record
        // with an empty title.
        if (line.substr(0, 2) != "##")
            ++titles;
    }
    return !in.failed() && titles == want;
}

bool IndexVolume(const std::string& appFolder, const std::string& volumeName, std::FILE* out, long& count,
                 const Platform& platform) {
    LineReader in(volumePath(appFolder, volumeName));
    if (!in.isOpen()) {
        platform.message(kReadError + volumeName);
        // A volume that cannot be opened is reported but is no write failure, so the rebuild goes
        // on with the next one.
        return true;
    }
    std::fputs("##", out);
    std::fwrite(volumeName.data(), 1, volumeName.size(), out);
    std::fputs("\r\n", out);
    std::string_view title;
    // Each start marker yields exactly one line and one count, whether or not a title follows. The
    // completeness check relies on this.
    while (in.skipToLine(kStartMarker)) {
        // A start marker on the last line indexes an empty title.
        if (in.next(title) && !title.empty())
            std::fwrite(title.data(), 1, title.size(), out);
        std::fputs("\r\n", out);
        ++count;
    }
    // The error flag of a stream stays set once raised, so this one test covers the writes above.
    return std::ferror(out) == 0;
}

IndexBuild createindex(const std::string& appFolder, VolumeTable& table, const Platform& platform) {
    IndexBuild result;
    auto n = readVolumeList(appFolder, table);
    if (!n) {
        platform.message(badIndexMessage());
        result.status = LoadStatus::Fatal;
        return result;
    }
    const std::string indexPath = dbPath(appFolder, "base.ndx");
    // Two rebuilds at once (the program and snedar-cli) take turns.
    const FileLock lock(indexPath);
    std::string tmp;
    // The temporary file lies beside the index so that rename() stays within one file system and
    // replaces the old index in a single step.
    const int fd = createTempBeside(indexPath, 0644, tmp);
    std::FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!out) {
        // Taken before close() and unlink(), which may overwrite errno.
        const std::string why = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        ::unlink(tmp.c_str());
        reportIndexWriteError(indexPath, why, platform);
        result.writeFailed = true;
        return result;
    }
    std::vector<char> outBuf(1 << 16);
    // The stream writes through outBuf until fclose(), so the vector must outlive it.
    std::setvbuf(out, outBuf.data(), _IOFBF, outBuf.size());
    bool ok = true;
    // Slot 0 repeats the current volume and is left out; otherwise its records would be indexed
    // twice.
    for (int k = 1; k <= *n && ok; ++k)
        ok =
            IndexVolume(appFolder, table.entries[static_cast<std::size_t>(k)], out, result.records, platform);
    const bool wroteAny = std::ftell(out) > 0;
    // fflush() hands the buffered bytes to the kernel and fsync() puts them on disk. Both come
    // before the rename, so the final name never points to data that is not yet stored.
    ok = ok && std::fflush(out) == 0 && ::fsync(fd) == 0;
    const std::string why = std::strerror(errno ? errno : EIO);
    // fclose() stands on the left of && so that it runs even after an earlier failure.
    ok = std::fclose(out) == 0 && ok;
    // No volume opened: no index at all, as before a first rebuild.
    if (ok && wroteAny && ::rename(tmp.c_str(), indexPath.c_str()) != 0)
        ok = false;
    if (!ok || !wroteAny)
        ::unlink(tmp.c_str());
    if (!ok) {
        reportIndexWriteError(indexPath, why, platform);
        result.writeFailed = true;
        return result;
    }
    const std::string countPath = dbPath(appFolder, "element.inf");
    // Written after the index. If the program stops in between, the old count remains, and
    // titleIndexComplete rejects the new index whenever the numbers differ.
    const WriteResult counted = atomicWriteLines(countPath, {std::to_string(result.records)});
    if (!counted.ok) {
        reportIndexWriteError(countPath, counted.error, platform);
        result.writeFailed = true;
    }
    return result;
}

TitleQuery ReceptList(const std::string& appFolder, const std::string& text, VolumeTable& table,
                      const Platform& platform) {
    TitleQuery q;
    if (text.size() < 2)
        return q;
    const std::string upper = ansiUpper(text);
    const std::string path = dbPath(appFolder, "base.ndx");
    if (!canOpenForReading(path)) {
        // Only a missing volume list ends the query. After a mere write failure it goes on and
        // finds whatever index can be opened.
        if (createindex(appFolder, table, platform).status == LoadStatus::Fatal) {
            q.status = LoadStatus::Fatal;
            return q;
        }
    }
    // Still no index (an empty volume list writes none): the list is empty.
    q.titles.emplace();
    LineReader in(path);
    std::string_view line;
    while (in.next(line)) {
        // Section lines are no titles. The test takes a single "#", so a title beginning with that
        // character is not listed either.
        if (line.empty() || line[0] == '#')
            continue;
        if (containsIgnoreCase(line, upper))
            q.titles->emplace_back(line);
    }
    return q;
}

} // namespace snedar
