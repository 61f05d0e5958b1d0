#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snedar {

// db/base.ndp: where the first record of each title of db/base.ndx stands in
// its volume, kept beside the index and rebuilt with it, so that a title is
// answered by a hashed look-up and a read at its place instead of a scan of
// the index and of the volume. It is derived and local: it names the index
// and the volumes it was made from (size, time, file), and any change to one
// of them sends a look-up back to the scans.
// Size, time and file of a volume: what says it is still the one read.
struct FileStamp {
    bool valid = false;
    std::uint64_t size = 0, ino = 0, dev = 0;
    std::int64_t mtimeSec = 0, mtimeNsec = 0;
};
FileStamp stampOf(const std::string& path);

class TitlePositionsBuilder {
public:
    // The volumes in index order; a volume whose scan was not clean is left
    // out (its titles are looked up by the scans).
    void beginVolume(const std::string& name, const FileStamp& before);
    void dropVolume();
    // After the reading: a volume that changed meanwhile is left out.
    void checkVolumeUnchanged(const std::string& path);
    // Every index line in the order written, with where it starts in base.ndx;
    // titles also with where their title line starts in the volume.
    void sectionLine(std::string_view line);
    void titleLine(std::string_view title, std::uint64_t ndxOffset, std::uint64_t volumeOffset);

    // Writes db/base.ndp for the index at ndxPath (complete, not yet renamed:
    // its file identity survives the rename). False when it could not be
    // written; there is then no positions file at all.
    bool write(const std::string& appFolder, int ndxFd) const;

    struct Entry {
        std::uint64_t ndxOffset = 0;
        std::uint32_t ndxLength = 0;
        std::uint32_t volume = 0; // kUnusable: the index's own reading gives another volume
        std::uint64_t volumeOffset = 0;
    };
    static constexpr std::uint32_t kUnusable = 0xFFFFFFFFu;

private:
    struct Volume {
        std::string name;
        std::uint64_t size = 0, ino = 0, dev = 0;
        std::int64_t mtimeSec = 0, mtimeNsec = 0;
        bool usable = false;
    };
    std::vector<Volume> m_volumes;
    std::vector<Entry> m_entries;
    // Each entry's trimmed title, in m_keys; the first entry of each title is
    // found through m_slots, the table the file keeps (hash check and entry + 1).
    std::string m_keys;
    std::vector<std::uint64_t> m_keyAt;  // offset << 32 | length, per entry
    std::vector<std::uint64_t> m_hashes; // per entry
    std::vector<std::uint64_t> m_slots = std::vector<std::uint64_t>(std::size_t{1} << 12, 0);
    std::string m_hintSection; // the volume a reader of the index lines takes each line to be in

    std::string_view keyOf(std::size_t entry) const;
    // The slot of key: its entry's, or the empty one where it goes.
    std::size_t slotOf(std::string_view key, std::uint64_t hash) const;
    void grow();
};

// Replaces path by a rename, without waiting for the disk: for files derived
// from others and rebuilt whenever they do not match them.
bool writeDerivedFile(const std::string& path, const std::string& bytes);
bool writeDerivedFile(const std::string& path, std::initializer_list<std::string_view> pieces);

void removeTitlePositions(const std::string& appFolder);

struct TitlePlace {
    std::string volume;
    std::uint64_t titleOffset = 0;
};

// Where the first index line equal to the title (trailing blanks aside) has
// its record, when the positions file matches the index and that volume as
// they are now; nothing means "ask the scans".
std::optional<TitlePlace> lookUpTitlePlace(const std::string& appFolder, const std::string& trimmedTitle);

} // namespace snedar
