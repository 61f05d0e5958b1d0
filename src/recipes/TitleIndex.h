#pragma once

#include <cstdint>
#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "recipes/TitlePositions.h"
#include "recipes/VolumeTable.h"

namespace snedar {

struct IndexBuild {
    LoadStatus status = LoadStatus::Ok; // Fatal: the message was shown, the program must end
    long records = 0;
    // The index or element.inf could not be written; the message was shown and
    // the old files (if any) stay as they were.
    bool writeFailed = false;
};

// Rebuilds db/base.ndx and db/element.inf from the volumes, reloading the
// volume list. The index is built in a temporary file that takes its name only
// once complete, so a rebuild that is killed or meets a full disk never leaves
// a partial index behind; element.inf follows it.
IndexBuild createindex(const std::string& appFolder, VolumeTable& table, const Platform& platform);

// Writes the section of one volume to out and adds its records to count;
// false when out could not take it (the volume's own read errors are shown and
// skipped as before).
// A volume's title lines as the scanner reads them, with where each stands;
// scanned is false when the scanner had to give up (an unreadable file, a read
// error, a line longer than it keeps): the volume is then read line by line.
struct ScannedVolume {
    struct Place {
        std::size_t start = 0; // in titles
        std::size_t length = 0;
        std::uint64_t volumeOffset = 0;
    };
    bool scanned = false;
    FileStamp stamp;    // the volume before it was read
    std::string titles; // each title line with CR LF
    std::vector<Place> places;
};
ScannedVolume scanVolumeTitles(const std::string& path);

// written counts the index's bytes so far; positions learns where each title stands.
bool IndexVolume(const std::string& appFolder, const std::string& volumeName, std::FILE* out, long& count,
                 std::uint64_t& written, TitlePositionsBuilder& positions, const Platform& platform,
                 ScannedVolume scanned);

bool titleIndexExists(const std::string& appFolder);
// An index that a finished rebuild wrote: base.ndx holds as many titles as
// element.inf counts. One left half-written by an older program or copied by
// hand is not trusted.
bool titleIndexComplete(const std::string& appFolder);

// titleIndexComplete begun now on a thread of its own, for a start-up to take
// its answer later: the answer of that moment, checked again at once when
// element.inf or base.ndx changed since the check began.
class TitleIndexCheck {
public:
    explicit TitleIndexCheck(std::string appFolder);
    const std::string& appFolder() const { return m_appFolder; }
    bool complete();

private:
    std::string m_appFolder;
    FileStamp m_count, m_index;
    std::future<bool> m_answer;
};

// Builds base.ndx when it is missing; Fatal when the build had to end the program.
LoadStatus buildTitleIndexIfMissing(const std::string& appFolder, VolumeTable& table,
                                    const Platform& platform);

// What a title query gives.
struct TitleQuery {
    LoadStatus status = LoadStatus::Ok; // Fatal: the message was shown, the program must end
    // The titles found, in index order; nothing when the text is too short to
    // ask (the list shown stays as it is).
    std::optional<std::vector<std::string>> titles;
};

// The title query: the index lines containing text, ignoring case, in index
// order; texts shorter than two characters ask nothing.
TitleQuery ReceptList(const std::string& appFolder, const std::string& text, VolumeTable& table,
                      const Platform& platform);

// The index's titles held in memory for a query on every key stroke: read
// once, and again when base.ndx changes. matching gives what ReceptList
// gives, as positions in titles().
class TitleList {
public:
    // As ReceptList, builds the index when there is none; Fatal: the message
    // was shown, the program must end.
    LoadStatus refresh(const std::string& appFolder, VolumeTable& table, const Platform& platform);
    // Reads the index ahead of the first query when there is one (builds none).
    void preload(const std::string& appFolder);
    // Nothing when the text is too short to ask.
    std::optional<std::vector<int>> matching(const std::string& text) const;
    int size() const { return static_cast<int>(m_starts.size()); }
    std::string_view title(int i) const;

private:
    void load(const std::string& path);

    std::string m_text; // every title, each followed by a line feed
    std::vector<std::uint32_t> m_starts;
    std::string m_loadedPath;
    std::uint64_t m_size = 0, m_ino = 0;
    std::int64_t m_mtimeNs = -1;
};

} // namespace snedar
