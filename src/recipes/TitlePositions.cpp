/*
 * Maps a title to the volume and byte offset of its first record through an open-addressing hash
 * table kept on disk. For a rebuild, TitlePositionsBuilder is filled volume by volume: beginVolume
 * first, then the lines of that volume, then the check that it stayed the same; write comes last
 * and stores the tables with the identity of the index. Later lookUpTitlePlace maps that file and
 * probes it with the same hash and the same trimming, so both sides must change together. A hit
 * counts only once the index line and the volume's present identity confirm it.
 */
#include "recipes/TitlePositions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/AtomicWrite.h"
#include "recipes/VolumeTable.h"

namespace snedar {
namespace {

// Compared as eight raw bytes without a terminator. The file holds no other mark of its layout, so
// a change to Header, VolumeRecord or Entry needs a new value here as well.
constexpr char kMagic[8] = {'S', 'N', 'D', 'X', 'P', 'O', 'S', '2'};

// Two states of a file count as the same only when all five fields agree; inode and device tell
// apart a replacement that happens to have the same size and time.
struct FileId {
    std::uint64_t size = 0, ino = 0, dev = 0;
    std::int64_t mtimeSec = 0, mtimeNsec = 0;
    bool operator==(const FileId&) const = default;
};

FileId idOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_dev), static_cast<std::int64_t>(st.st_mtim.tv_sec),
            static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

// Nothing for a path that is missing, cannot be examined or is not a regular file; callers treat
// these alike.
std::optional<FileId> statFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return idOf(st);
}

// Start of the file, written as it lies in memory. The volume records with their names follow,
// then slotCount slots of eight bytes, then entryCount entries.
struct Header {
    char magic[8];
    FileId ndx;
    std::uint32_t volumeCount;
    std::uint32_t entryCount;
    std::uint32_t slotCount; // a power of two
    std::uint32_t reserved;
};

// Followed by nameLength bytes of name, padded with zeros to a multiple of eight. The record's
// position in the file is the number that entries refer to.
struct VolumeRecord {
    FileId id;
    std::uint32_t nameLength;
    std::uint32_t usable;
};

using Entry = TitlePositionsBuilder::Entry;

// Eight bytes at a time; the file keeps what it gives, so it never changes
// without a new magic.
std::uint64_t hashOf(std::string_view s) {
    // The length goes into the seed because the last partial word is filled up with zeros: a
    // string and the same string with a zero byte added would otherwise look alike there.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    // The one to seven bytes left over, first byte lowest: for the ten bytes "abcdefghij" the loop
    // above takes eight and w becomes 0x6A69. It stays 0 when nothing is left.
    std::uint64_t w = 0;
    for (std::size_t k = 0; i < s.size(); ++i, k += 8)
        w |= std::uint64_t{static_cast<unsigned char>(s[i])} << k;
    h = (h ^ w) * 0x94D049BB133111EBull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

// Strips spaces alone, not tabs or line ends; a line of nothing but spaces gives an empty view.
// The result points into the caller's text.
std::string_view withoutTrailingSpaces(std::string_view line) {
    const auto end = line.find_last_not_of(' ');
    return line.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string positionsPath(const std::string& appFolder) {
    return dbPath(appFolder, "base.ndp");
}

void append(std::string& out, const void* p, std::size_t n) {
    out.append(static_cast<const char*>(p), n);
}

// The positions file as mapped, for one state of base.ndx.
class Positions {
public:
    ~Positions() { close(); }

    // Remembers the index state even when loading fails, so a missing or outdated positions file
    // is not opened again on each look-up until base.ndx changes.
    bool load(const std::string& appFolder, const FileId& ndxNow) {
        close();
        m_appFolder = appFolder;
        m_ndxId = ndxNow;
        m_loaded = true;
        const int fd = ::open(positionsPath(appFolder).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(sizeof(Header))) {
            ::close(fd);
            return false;
        }
        m_size = static_cast<std::size_t>(st.st_size);
        // The mapping outlives the descriptor. As a new positions file arrives by rename, this one
        // goes on showing the old contents.
        void* map = ::mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (map == MAP_FAILED)
            return false;
        m_map = static_cast<const char*>(map);
        if (!parse() || !(m_header.ndx == ndxNow)) {
            close();
            // close() has just cleared the flag; set again, it keeps the failed attempt from being
            // repeated for this index state.
            m_loaded = true;
            return false;
        }
        m_ndxFd = ::open(dbPath(appFolder, "base.ndx").c_str(), O_RDONLY | O_CLOEXEC);
        return m_ndxFd >= 0;
    }

    bool loadedFor(const std::string& appFolder, const FileId& ndxNow) const {
        return m_loaded && m_appFolder == appFolder && m_ndxId == ndxNow;
    }

    // The title must come without trailing spaces, since only the index line is trimmed before the
    // comparison and the hash was taken from the trimmed form.
    std::optional<TitlePlace> find(std::string_view title) const {
        if (!m_map || m_ndxFd < 0)
            return std::nullopt;
        const std::uint64_t h = hashOf(title);
        const auto check = static_cast<std::uint32_t>(h >> 32);
        const std::uint32_t mask = m_header.slotCount - 1;
        std::string line;
        // The low half of the hash picks the slot and the high half is the check stored in it.
        // Probing steps to the next slot and wraps, with 4096 slots from 4095 to 0; an empty slot
        // means the title is not there.
        for (std::uint32_t k = static_cast<std::uint32_t>(h) & mask;; k = (k + 1) & mask) {
            std::uint64_t slot;
            std::memcpy(&slot, m_slots + std::size_t{k} * 8, 8);
            if (slot == 0)
                return std::nullopt;
            if (static_cast<std::uint32_t>(slot >> 32) != check)
                continue;
            // Slots hold the entry number plus one, which leaves 0 free to mean empty.
            const auto e = static_cast<std::uint32_t>(slot) - 1;
            if (e >= m_header.entryCount)
                return std::nullopt;
            Entry entry;
            std::memcpy(&entry, m_entries + std::size_t{e} * sizeof(Entry), sizeof(Entry));
            line.resize(entry.ndxLength);
            if (::pread(m_ndxFd, line.data(), line.size(), static_cast<off_t>(entry.ndxOffset)) !=
                static_cast<ssize_t>(line.size()))
                return std::nullopt;
            // Equal check halves do not prove equal titles, so the line itself decides; on a
            // difference the probing goes on.
            if (withoutTrailingSpaces(line) != title)
                continue;
            // kUnusable is larger than any volume number and is refused by the first test, a
            // dropped volume by the second.
            if (entry.volume >= m_volumes.size() || !m_volumes[entry.volume].usable)
                return std::nullopt;
            const auto& v = m_volumes[entry.volume];
            // The volume as it is now must be the one the positions were read from.
            const auto now = statFile(volumePath(m_appFolder, v.name));
            if (!now || !(*now == v.id))
                return std::nullopt;
            return TitlePlace{v.name, entry.volumeOffset};
        }
    }

private:
    struct Volume {
        std::string name;
        FileId id;
        bool usable = false;
    };

    // Copies header and volume records out of the mapping, but leaves slots and entries in it.
    // False as soon as a size or count does not fit.
    bool parse() {
        std::size_t at = 0;
        auto take = [&](void* to, std::size_t n) {
            if (m_size - at < n)
                return false;
            std::memcpy(to, m_map + at, n);
            at += n;
            return true;
        };
        if (!take(&m_header, sizeof m_header) || std::memcmp(m_header.magic, kMagic, sizeof kMagic) != 0)
            return false;
        const std::uint32_t slots = m_header.slotCount;
        // The mask slotCount - 1 works only for a power of two: 4096 & 4095 is 0 and passes, 4097
        // & 4096 is not and fails. Fewer entries than slots leaves room for the empty slot that
        // ends a probe.
        if (slots == 0 || (slots & (slots - 1)) != 0 || m_header.entryCount >= slots)
            return false;
        for (std::uint32_t i = 0; i < m_header.volumeCount; ++i) {
            VolumeRecord r;
            if (!take(&r, sizeof r) || m_size - at < r.nameLength)
                return false;
            m_volumes.push_back({std::string(m_map + at, r.nameLength), r.id, r.usable != 0});
            at += (r.nameLength + 7u) & ~std::size_t{7};
        }
        const std::size_t need = std::size_t{slots} * 8 + std::size_t{m_header.entryCount} * sizeof(Entry);
        if (at > m_size || m_size - at < need)
            return false;
        // These point into the mapping and are valid only until close(); find tests m_map before
        // using them.
        m_slots = m_map + at;
        m_entries = m_slots + std::size_t{slots} * 8;
        return true;
    }

    // Can be called in any state, also twice in a row, because the handles are reset after
    // release.
    void close() {
        if (m_map)
            ::munmap(const_cast<char*>(m_map), m_size);
        if (m_ndxFd >= 0)
            ::close(m_ndxFd);
        m_map = nullptr;
        m_ndxFd = -1;
        m_volumes.clear();
        m_loaded = false;
    }

    std::string m_appFolder;
    FileId m_ndxId;
    bool m_loaded = false;
    const char* m_map = nullptr;
    std::size_t m_size = 0;
    Header m_header{};
    std::vector<Volume> m_volumes;
    const char* m_slots = nullptr;
    const char* m_entries = nullptr;
    int m_ndxFd = -1;
};

} // namespace

FileStamp stampOf(const std::string& path) {
    FileStamp s;
    if (const auto id = statFile(path)) {
        s.valid = true;
        s.size = id->size;
        s.ino = id->ino;
        s.dev = id->dev;
        s.mtimeSec = id->mtimeSec;
        s.mtimeNsec = id->mtimeNsec;
    }
    return s;
}

// Must precede the volume's titles: titleLine gives each title the number of the volume added
// last. An invalid stamp makes the volume unusable from the start.
void TitlePositionsBuilder::beginVolume(const std::string& name, const FileStamp& before) {
    Volume v;
    v.name = name;
    v.size = before.size;
    v.ino = before.ino;
    v.dev = before.dev;
    v.mtimeSec = before.mtimeSec;
    v.mtimeNsec = before.mtimeNsec;
    v.usable = before.valid;
    m_volumes.push_back(std::move(v));
}

// Only marks the last volume. Removing it would shift the numbers that entries already hold.
void TitlePositionsBuilder::dropVolume() {
    if (!m_volumes.empty())
        m_volumes.back().usable = false;
}

std::string_view TitlePositionsBuilder::keyOf(std::size_t entry) const {
    const std::uint64_t at = m_keyAt[entry];
    return std::string_view(m_keys).substr(at >> 32, at & 0xFFFFFFFFu);
}

// Ends only because the table has an empty slot, which titleLine ensures by growing it in time.
// The result holds until the next grow().
std::size_t TitlePositionsBuilder::slotOf(std::string_view key, std::uint64_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    const auto check = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t k = static_cast<std::uint32_t>(hash) & mask;; k = (k + 1) & mask) {
        const std::uint64_t slot = m_slots[k];
        if (slot == 0)
            return k;
        if (static_cast<std::uint32_t>(slot >> 32) == check && keyOf((slot & 0xFFFFFFFFu) - 1) == key)
            return k;
    }
}

// Doubles the table and places each slot anew. The full hash comes from m_hashes, as a slot keeps
// just its upper half; keys need no comparing because each title is in the table once.
void TitlePositionsBuilder::grow() {
    std::vector<std::uint64_t> old(m_slots.size() * 2, 0);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const std::uint64_t slot : old) {
        if (slot == 0)
            continue;
        const std::uint64_t h = m_hashes[(slot & 0xFFFFFFFFu) - 1];
        std::size_t k = static_cast<std::uint32_t>(h) & mask;
        while (m_slots[k] != 0)
            k = (k + 1) & mask;
        m_slots[k] = slot;
    }
}

// Compares with the stamp given to beginVolume, so a change at any time during the reading shows,
// and the offsets noted from it are not used.
void TitlePositionsBuilder::checkVolumeUnchanged(const std::string& path) {
    if (m_volumes.empty() || !m_volumes.back().usable)
        return;
    const Volume& v = m_volumes.back();
    const auto now = statFile(path);
    if (!now || !(*now == FileId{v.size, v.ino, v.dev, v.mtimeSec, v.mtimeNsec}))
        dropVolume();
}

// Drops the first two characters whatever they are; a line shorter than two leaves the section
// empty.
void TitlePositionsBuilder::sectionLine(std::string_view line) {
    m_hintSection.assign(line.size() >= 2 ? line.substr(2) : std::string_view{});
}

void TitlePositionsBuilder::titleLine(std::string_view title, std::uint64_t ndxOffset,
                                      std::uint64_t volumeOffset) {
    // A reader of the index takes any line holding "##" for a volume's line.
    if (title.find("##") != std::string_view::npos) {
        // A title "ab##c" thus sets the section to "##c". Unless the volume has that name, its
        // next titles become kUnusable until another section line comes.
        sectionLine(title);
        return;
    }
    const std::string_view key = withoutTrailingSpaces(title);
    if (key.empty() || m_volumes.empty())
        return;
    const std::uint64_t h = hashOf(key);
    std::size_t k = slotOf(key, h);
    if (m_slots[k] != 0)
        return; // not the title's first line
    // Up to three quarters full: a smaller table keeps more of it in the caches.
    if ((m_entries.size() + 1) * 4 > m_slots.size() * 3) {
        // The first table of 4096 slots holds 3072 titles; the next one doubles it to 8192.
        // Growing moves the slots, so k has to be looked up again.
        grow();
        k = slotOf(key, h);
    }
    // The sizes of m_keys and m_entries are read before anything is appended to them: they are the
    // new key's offset and the new entry's number.
    m_keyAt.push_back(std::uint64_t{m_keys.size()} << 32 | key.size());
    m_hashes.push_back(h);
    m_keys.append(key);
    m_slots[k] = (h >> 32 << 32) | (m_entries.size() + 1);
    Entry e;
    e.ndxOffset = ndxOffset;
    e.ndxLength = static_cast<std::uint32_t>(title.size());
    const std::size_t volume = m_volumes.size() - 1;
    // An unusable entry is still stored. Otherwise a later line with the same title would take its
    // slot and be answered as if it were the first.
    e.volume = m_hintSection == m_volumes[volume].name ? static_cast<std::uint32_t>(volume) : kUnusable;
    e.volumeOffset = volumeOffset;
    m_entries.push_back(e);
}

// Takes the index's identity from the open descriptor. On failure the old positions file is
// removed as well.
bool TitlePositionsBuilder::write(const std::string& appFolder, int ndxFd) const {
    const std::string path = positionsPath(appFolder);
    struct stat st {};
    if (::fstat(ndxFd, &st) != 0) {
        ::unlink(path.c_str());
        return false;
    }
    const std::vector<std::uint64_t>& table = m_slots;
    const auto slots = static_cast<std::uint32_t>(table.size());
    std::string out;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.ndx = idOf(st);
    header.volumeCount = static_cast<std::uint32_t>(m_volumes.size());
    header.entryCount = static_cast<std::uint32_t>(m_entries.size());
    header.slotCount = slots;
    append(out, &header, sizeof header);
    for (const auto& v : m_volumes) {
        VolumeRecord r{};
        r.id = {v.size, v.ino, v.dev, v.mtimeSec, v.mtimeNsec};
        r.nameLength = static_cast<std::uint32_t>(v.name.size());
        r.usable = v.usable ? 1 : 0;
        append(out, &r, sizeof r);
        out += v.name;
        // Pads as parse skips: a name of 5 bytes gets 3 zeros, one of 8 gets none.
        out.append(((v.name.size() + 7u) & ~std::size_t{7}) - v.name.size(), '\0');
    }
    // Derived like the index: rebuilt whenever it does not match, so no flush to disk.
    if (writeDerivedFile(path,
                         {std::string_view(out),
                          std::string_view(reinterpret_cast<const char*>(table.data()), table.size() * 8),
                          std::string_view(reinterpret_cast<const char*>(m_entries.data()),
                                           m_entries.size() * sizeof(Entry))}))
        return true;
    ::unlink(path.c_str());
    return false;
}

bool writeDerivedFile(const std::string& path, const std::string& bytes) {
    return writeDerivedFile(path, {std::string_view(bytes)});
}

// Writes the pieces one after another into a temporary file, so a reader of path sees the old
// contents or the complete new ones. Each failure removes the temporary file and leaves path
// alone.
bool writeDerivedFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
    std::string tmp;
    const int fd = createTempBeside(path, 0644, tmp);
    bool ok = fd >= 0;
    for (const std::string_view bytes : pieces) {
        for (std::size_t done = 0; ok && done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            // A write may take only part of the bytes, so done advances by what was accepted; a
            // result of 0 counts as failure and cannot loop forever.
            ok = n > 0;
            done += ok ? static_cast<std::size_t>(n) : 0;
        }
    }
    // Closes even after a failed write, and an error reported by close spoils the result too.
    if (fd >= 0)
        ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0)
        return true;
    if (fd >= 0)
        ::unlink(tmp.c_str());
    return false;
}

void removeTitlePositions(const std::string& appFolder) {
    ::unlink(positionsPath(appFolder).c_str());
}

// One mapping is shared by all callers; the lock covers loading and searching, because a load for
// another folder or index state unmaps what a search reads.
std::optional<TitlePlace> lookUpTitlePlace(const std::string& appFolder, const std::string& trimmedTitle) {
    static std::mutex mutex;
    static Positions positions;
    const auto ndx = statFile(dbPath(appFolder, "base.ndx"));
    if (!ndx)
        return std::nullopt;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!positions.loadedFor(appFolder, *ndx))
        positions.load(appFolder, *ndx);
    return positions.find(trimmedTitle);
}

} // namespace snedar
