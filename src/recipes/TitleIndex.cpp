/*
 * Builds the title index base.ndx from the recipe volumes and answers title searches from it.
 * createindex reads the volume list, lets worker threads collect titles, and writes the sections
 * in list order to a temporary file that is renamed over the index; the title count goes to
 * element.inf last. The completeness check compares that count with the index. ReceptList reads
 * the index file on each query, while TitleList keeps its titles in memory and reloads them when
 * the file changes.
 */
#include "recipes/TitleIndex.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "common/AtomicWrite.h"

#include "common/Cp1251.h"
#include "common/LineReader.h"
#include "common/TextFile.h"
#include "common/UpperCase.h"
#include "recipes/Finder.h"
#include "recipes/RecordMarkers.h"
#include "recipes/TitlePositions.h"
#include "recipes/VolumeScan.h"

namespace snedar {
namespace {

const std::string kReadError = cp1251("Ошибка чтения данных в");

void reportIndexWriteError(const std::string& path, const std::string& why, const Platform& platform) {
    static const std::string kText = cp1251("Не могу записать индекс базы данных ");
    platform.message(kText + cp1251(path) + ": " + cp1251(why));
}

} // namespace

// Tells only that the index opens; whether it holds the expected number of titles is for
// titleIndexComplete to say.
bool titleIndexExists(const std::string& appFolder) {
    return canOpenForReading(dbPath(appFolder, "base.ndx"));
}

// Compares the number on the first line of element.inf with the index lines that do not begin with
// "##". A count of 3 fits two section lines and three title lines.
bool titleIndexComplete(const std::string& appFolder) {
    auto counted = readLines(dbPath(appFolder, "element.inf"));
    if (!counted || counted->empty())
        return false;
    char* end = nullptr;
    const std::string& text = counted->front();
    const long want = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test: strtol would return 0 with end at the terminator, which
    // looks like a valid zero. Text after the digits, as in "12x", is refused.
    if (text.empty() || *end != '\0' || want < 0)
        return false;
    LineReader in(dbPath(appFolder, "base.ndx"));
    if (!in.isOpen())
        return false;
    long titles = 0;
    std::string_view line;
    while (in.next(line)) {
        // Empty lines count too, because a record with an empty title gets an empty line in the
        // index and is included in the stored count.
        if (line.substr(0, 2) != "##")
            ++titles;
    }
    return !in.failed() && titles == want;
}

namespace {

// The inode is compared because createindex puts a new file in place by renaming, which size and
// time alone might not reveal.
bool sameFile(const FileStamp& a, const FileStamp& b) {
    return a.valid == b.valid && a.size == b.size && a.ino == b.ino && a.dev == b.dev &&
           a.mtimeSec == b.mtimeSec && a.mtimeNsec == b.mtimeNsec;
}

} // namespace

// The stamps have to be taken before the task starts reading, so that a change during the count
// shows up in complete(). Members are initialised in the order of their declaration, and the
// others read m_appFolder, so that order matters. The task holds its own copy of the folder.
TitleIndexCheck::TitleIndexCheck(std::string appFolder)
    : m_appFolder(std::move(appFolder)), m_count(stampOf(dbPath(m_appFolder, "element.inf"))),
      m_index(stampOf(dbPath(m_appFolder, "base.ndx"))),
      m_answer(
          std::async(std::launch::async, [folder = m_appFolder] { return titleIndexComplete(folder); })) {}

bool TitleIndexCheck::complete() {
    // Waits for the background count if it is still running; with no future result left to take,
    // the count is done on this thread.
    const bool answer = m_answer.valid() ? m_answer.get() : titleIndexComplete(m_appFolder);
    // If either file has changed since construction, the background answer may describe the old
    // state, so the count is made again.
    if (sameFile(m_count, stampOf(dbPath(m_appFolder, "element.inf"))) &&
        sameFile(m_index, stampOf(dbPath(m_appFolder, "base.ndx"))))
        return answer;
    return titleIndexComplete(m_appFolder);
}

namespace {

// The section of one volume read line by line, as before the scanner took the
// work over: what a volume that the scanner gives up on (an unreadable file, a
// read error, a line longer than it keeps) gets, so the index stays as it was.
void indexByLines(LineReader& in, std::string& section, long& count, std::uint64_t ndxBase,
                  TitlePositionsBuilder& positions) {
    std::string_view title;
    while (in.skipToLine(kStartMarker)) {
        // A start marker on the last line indexes an empty title.
        const bool has = in.next(title) && !title.empty();
        // Called before the title is appended, while section.size() is still the title's offset
        // within the section. The 0 takes the place of a volume offset, which the line reader does
        // not supply.
        positions.titleLine(has ? title : std::string_view{}, ndxBase + section.size(), 0);
        if (has)
            section.append(title);
        section += "\r\n";
        ++count;
    }
}

} // namespace

// Runs on the worker threads, so it touches nothing shared except the constant Finder. It returns
// the titles joined by line ends, with the place of each one.
ScannedVolume scanVolumeTitles(const std::string& path) {
    static const Finder start(kStartMarker, Finder::Mode::Exact);
    ScannedVolume v;
    // Stamped before the file is opened, so the stamp cannot be that of a later state than the one
    // scanned.
    v.stamp = stampOf(path);
    VolumeScan scan(path);
    if (!scan.isOpen())
        return v;
    std::uint64_t pos = 0;
    for (;;) {
        scan.keepFrom(pos);
        const std::uint64_t at = scan.findLine(start, pos);
        if (at == VolumeScan::npos)
            break;
        // The inner call steps over the marker line; the line after it is the title.
        const VolumeScan::Line t = scan.line(scan.line(at).next);
        const std::string_view title = scan.view(t.start, t.end);
        // Recorded before the append, when the size of titles is the start of this title. After a
        // first title of 5 bytes the second starts at 7, counting its line end.
        v.places.push_back({v.titles.size(), title.size(), t.start});
        v.titles.append(title);
        v.titles += "\r\n";
        // Continues after the title line, so that line is not itself tested for being a marker,
        // just as in indexByLines.
        pos = t.next;
    }
    // After a read error or an overflow the collected titles may be incomplete, and IndexVolume
    // then reads the volume by lines instead.
    v.scanned = !scan.failed() && !scan.takeOverflow();
    return v;
}

// Adds one volume's section to the index and moves count and written forward. It returns false
// only when writing fails; a volume that cannot be opened is reported and skipped, and the build
// goes on.
bool IndexVolume(const std::string& appFolder, const std::string& volumeName, std::FILE* out, long& count,
                 std::uint64_t& written, TitlePositionsBuilder& positions, const Platform& platform,
                 ScannedVolume scanned) {
    const std::string path = volumePath(appFolder, volumeName);
    std::string section = "##" + volumeName + "\r\n";
    positions.beginVolume(volumeName, scanned.stamp);
    positions.sectionLine(std::string_view(section).substr(0, section.size() - 2));
    if (scanned.scanned) {
        // Turns places within the scanned titles into offsets in the index file. With 100 bytes
        // written and the heading "##v" plus line end, base is 105, and a title at place 7 stands
        // at 112.
        const std::uint64_t base = written + section.size();
        for (const auto& p : scanned.places)
            positions.titleLine(std::string_view(scanned.titles).substr(p.start, p.length), base + p.start,
                                p.volumeOffset);
        section += scanned.titles;
        count += static_cast<long>(scanned.places.size());
    } else {
        positions.dropVolume();
        LineReader in(path);
        if (!in.isOpen()) {
            platform.message(kReadError + volumeName);
            // Nothing has been written or counted at this point, so such a volume leaves no
            // section behind.
            return true;
        }
        indexByLines(in, section, count, written, positions);
    }
    positions.checkVolumeUnchanged(path);
    written += section.size();
    return std::fwrite(section.data(), 1, section.size(), out) == section.size() && std::ferror(out) == 0;
}

namespace {

// The volumes' titles read on several threads, handed on in list order.
class ParallelScans {
public:
    // Entry k of the table becomes path and result k - 1. Both vectors have their final size
    // before the first thread starts, so workers can read the size without the lock.
    ParallelScans(const std::string& appFolder, const VolumeTable& table, int count) : m_results(count) {
        for (int k = 1; k <= count; ++k)
            m_paths.push_back(volumePath(appFolder, table.entries[static_cast<std::size_t>(k)]));
        // hardware_concurrency may return 0, which the clamp raises to 1. Three volumes on a
        // machine with 16 threads get three workers, and an empty list gets none.
        const auto threads = std::min<unsigned>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u),
                                                static_cast<unsigned>(count));
        for (unsigned i = 0; i < threads; ++i)
            m_workers.emplace_back([this] { work(); });
    }
    ~ParallelScans() {
        // When the build stops early, workers finish the volume in hand and take no other. They
        // must be joined before the members they use are destroyed.
        m_stop = true;
        for (auto& w : m_workers)
            w.join();
    }
    ParallelScans(const ParallelScans&) = delete;
    ParallelScans& operator=(const ParallelScans&) = delete;

    // Waits for result k, counted from 0, and moves it out. Ask for each k once: the slot is empty
    // afterwards, and a second call would wait without end.
    ScannedVolume take(std::size_t k) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&] { return m_results[k].has_value(); });
        ScannedVolume v = std::move(*m_results[k]);
        m_results[k].reset();
        return v;
    }

private:
    void work() {
        for (;;) {
            // The atomic increment gives each volume to exactly one worker.
            const std::size_t k = m_next.fetch_add(1);
            if (k >= m_paths.size() || m_stop)
                return;
            // Scanned outside the lock, so that the workers can read their volumes at the same
            // time.
            ScannedVolume v = scanVolumeTitles(m_paths[k]);
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_results[k] = std::move(v);
            }
            m_done.notify_all();
        }
    }

    std::vector<std::string> m_paths;
    std::vector<std::optional<ScannedVolume>> m_results;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::vector<std::thread> m_workers;
};

} // namespace

// Until the rename, work goes on in a temporary file, so a failure before it leaves the previous
// index in place. Fatal means that the volume list could not be read; trouble with writing is told
// through writeFailed.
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
    const int fd = createTempBeside(indexPath, 0644, tmp);
    std::FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!out) {
        // Saved at once, because the close and unlink that follow may change errno.
        const std::string why = std::strerror(errno);
        // If fdopen failed, no stream owns the descriptor and it must be closed here; otherwise
        // fclose does that.
        if (fd >= 0)
            ::close(fd);
        ::unlink(tmp.c_str());
        reportIndexWriteError(indexPath, why, platform);
        result.writeFailed = true;
        return result;
    }
    std::vector<char> outBuf(1 << 16);
    // setvbuf has to come before the first output, and the buffer has to outlive the stream.
    std::setvbuf(out, outBuf.data(), _IOFBF, outBuf.size());
    TitlePositionsBuilder positions;
    std::uint64_t written = 0;
    bool ok = true;
    {
        // The block ends the scans, and with them the worker threads, before the file is finished.
        ParallelScans scans(appFolder, table, *n);
        for (int k = 1; k <= *n && ok; ++k)
            ok = IndexVolume(appFolder, table.entries[static_cast<std::size_t>(k)], out, result.records,
                             written, positions, platform, scans.take(static_cast<std::size_t>(k - 1)));
    }
    // An opened volume writes at least its heading, so zero bytes means that none could be opened.
    const bool wroteAny = written > 0;
    // The index is derived from the volumes and checked at every start, so it
    // is replaced by a rename without waiting for the disk.
    ok = ok && std::fflush(out) == 0;
    const std::string why = std::strerror(errno ? errno : EIO);
    // The positions name the new index by its file, which the rename keeps.
    if (ok && wroteAny)
        positions.write(appFolder, fd);
    // fclose stands first so that it runs even when ok is already false.
    ok = std::fclose(out) == 0 && ok;
    // No volume opened: no index at all, as before a first rebuild.
    if (ok && wroteAny && ::rename(tmp.c_str(), indexPath.c_str()) != 0)
        ok = false;
    if (!ok || !wroteAny) {
        ::unlink(tmp.c_str());
        // The positions may already have been written for the temporary file, which did not become
        // the index.
        removeTitlePositions(appFolder);
    }
    if (!ok) {
        reportIndexWriteError(indexPath, why, platform);
        result.writeFailed = true;
        return result;
    }
    const std::string countPath = dbPath(appFolder, "element.inf");
    if (!writeDerivedFile(countPath, std::to_string(result.records) + "\r\n")) {
        reportIndexWriteError(countPath, std::strerror(errno ? errno : EIO), platform);
        result.writeFailed = true;
    }
    return result;
}

LoadStatus buildTitleIndexIfMissing(const std::string& appFolder, VolumeTable& table,
                                    const Platform& platform) {
    if (canOpenForReading(dbPath(appFolder, "base.ndx")))
        return LoadStatus::Ok;
    // A failed write is not passed on as Fatal; the callers go on with whatever index there is.
    return createindex(appFolder, table, platform).status == LoadStatus::Fatal ? LoadStatus::Fatal
                                                                               : LoadStatus::Ok;
}

TitleQuery ReceptList(const std::string& appFolder, const std::string& text, VolumeTable& table,
                      const Platform& platform) {
    TitleQuery q;
    // A text under two bytes leaves titles unset, which differs from the empty list given when
    // nothing matches.
    if (text.size() < 2)
        return q;
    const std::string upper = ansiUpper(text);
    const std::string path = dbPath(appFolder, "base.ndx");
    q.status = buildTitleIndexIfMissing(appFolder, table, platform);
    if (q.status == LoadStatus::Fatal)
        return q;
    // Still no index (an empty volume list writes none): the list is empty.
    q.titles.emplace();
    LineReader in(path);
    std::string_view line;
    while (in.next(line)) {
        // Skips section headings along with any title that begins with "#"; TitleList::load leaves
        // out the same lines.
        if (line.empty() || line[0] == '#')
            continue;
        if (containsIgnoreCase(line, upper))
            q.titles->emplace_back(line);
    }
    return q;
}

LoadStatus TitleList::refresh(const std::string& appFolder, VolumeTable& table, const Platform& platform) {
    const std::string path = dbPath(appFolder, "base.ndx");
    if (!canOpenForReading(path) && createindex(appFolder, table, platform).status == LoadStatus::Fatal)
        return LoadStatus::Fatal;
    load(path);
    return LoadStatus::Ok;
}

// Unlike refresh, builds nothing: without an index the list stays as it is.
void TitleList::preload(const std::string& appFolder) {
    const std::string path = dbPath(appFolder, "base.ndx");
    if (canOpenForReading(path))
        load(path);
}

void TitleList::load(const std::string& path) {
    struct stat st {};
    const bool there = ::stat(path.c_str(), &st) == 0;
    const std::int64_t mtime = there ? std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec : -2;
    // Path, size, inode and time must all agree for the loaded text to be kept.
    if (path == m_loadedPath && there && static_cast<std::uint64_t>(st.st_size) == m_size &&
        static_cast<std::uint64_t>(st.st_ino) == m_ino && mtime == m_mtimeNs)
        return;
    m_text.clear();
    m_starts.clear();
    m_loadedPath = path;
    // These values come from the stat made before reading, so a file replaced in between differs
    // at the next load and is read again.
    m_size = there ? static_cast<std::uint64_t>(st.st_size) : 0;
    m_ino = there ? static_cast<std::uint64_t>(st.st_ino) : 0;
    m_mtimeNs = mtime;
    m_text.reserve(m_size);
    LineReader in(path);
    std::string_view line;
    while (in.next(line)) {
        if (line.empty() || line[0] == '#')
            continue;
        m_starts.push_back(static_cast<std::uint32_t>(m_text.size()));
        m_text.append(line);
        // The line feed keeps neighbouring titles apart, so a match cannot run from one into the
        // next.
        m_text += '\n';
    }
}

// The index i must be in range, as it is not checked. For the text "ab", line feed, "cd", line
// feed, the starts are 0 and 3, and title 0 ends at 3 - 1 = 2. The view points into m_text and
// does not outlast a reload.
std::string_view TitleList::title(int i) const {
    const std::size_t from = m_starts[static_cast<std::size_t>(i)];
    const std::size_t to = static_cast<std::size_t>(i) + 1 < m_starts.size()
                               ? m_starts[static_cast<std::size_t>(i) + 1] - 1
                               : m_text.size() - 1;
    return std::string_view(m_text).substr(from, to - from);
}

// Returns title numbers in ascending order, each once, because the search resumes at the next
// title after a hit.
std::optional<std::vector<int>> TitleList::matching(const std::string& text) const {
    if (text.size() < 2)
        return std::nullopt;
    std::vector<int> out;
    // No title holds a line feed, and no query does: one pass over all titles.
    if (text.find('\n') != std::string::npos)
        return out;
    const Finder q(text, Finder::Mode::IgnoreCase);
    std::size_t at = 0;
    while (at < m_text.size()) {
        const std::size_t hit = q.find(m_text.data() + at, m_text.size() - at);
        if (hit == Finder::npos)
            break;
        const std::size_t pos = at + hit;
        // Finds the first start beyond the hit; the title before it contains the hit. With starts
        // 0 and 3, a hit at 4 gives 2 - 1 = 1.
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), static_cast<std::uint32_t>(pos));
        const auto i = static_cast<int>(it - m_starts.begin()) - 1;
        out.push_back(i);
        // On to the next title.
        at = static_cast<std::size_t>(i) + 1 < m_starts.size() ? m_starts[static_cast<std::size_t>(i) + 1]
                                                               : m_text.size();
    }
    return out;
}

} // namespace snedar
