/*
 * Reads a file block by block into one buffer and searches it for lines and needles at absolute
 * file offsets. The searches and line() look at the bytes held and, when those cannot decide, call
 * refill(), which drops what is no longer needed, makes room and reads on. The held bytes end at
 * the descriptor's read position, m_base + m_len. Since refill() may move both the memory and
 * m_base, the search loops clamp their position and take fresh pointers on each pass. End of file,
 * a read error and a failed open all set m_eof, which ends the loops.
 */
#include "recipes/VolumeScan.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace snedar {
namespace {

bool isBreak(char c) {
    return c == '\n' || c == '\r';
}

} // namespace

VolumeScan::VolumeScan(const std::string& path, std::size_t blockSize, std::size_t maxKept)
    : m_maxKept(std::max(maxKept, std::max<std::size_t>(blockSize, 16))) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // Opening a directory read-only succeeds, so the type is checked here and a directory ends up
    // like a file that did not open.
    if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || S_ISDIR(st.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd < 0) {
        // With m_eof set and m_len 0, findLine(), findFirst() and line() return at once and never
        // touch the null buffer.
        m_eof = true;
        return;
    }
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    m_cap = std::max<std::size_t>(blockSize, 16);
    m_buf.reset(new char[m_cap + Finder::kPadding]);
}

bool VolumeScan::startAt(std::uint64_t offset) {
    if (m_fd < 0 || ::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) < 0)
        return false;
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_NORMAL);
    // m_base has to match the descriptor's new position, because refill() takes whatever it reads
    // to stand at m_base + m_len.
    m_base = m_keep = offset;
    m_len = 0;
    return true;
}

VolumeScan::~VolumeScan() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void VolumeScan::dropTo(std::uint64_t pos) {
    // A pos before the buffer drops nothing; one beyond it empties the buffer but leaves m_base at
    // the end of the bytes read, so offsets stay true.
    auto drop = static_cast<std::size_t>(std::clamp(pos, m_base, m_base + m_len) - m_base);
    if (drop > 0) {
        std::memmove(m_buf.get(), m_buf.get() + drop, m_len - drop);
        m_len -= drop;
        m_base += drop;
    }
}

// Called with a full buffer that may not double. With "ab\ncd" held, keep stops at 3 and "cd"
// stays, now at the old m_base + 3. In both cases at least one byte goes, which gives the next
// read room.
void VolumeScan::giveUp() {
    m_overflow = true;
    std::size_t keep = m_len;
    while (keep > 0 && !isBreak(m_buf[keep - 1]))
        --keep;
    if (keep == 0) {
        // One line fills the buffer: the rest of it is read past as it comes.
        m_skipToBreak = true;
        keep = m_len;
    }
    dropTo(m_base + keep);
    // A kept position left behind m_base would keep later refills from dropping anything.
    m_keep = m_base;
}

bool VolumeScan::refill(std::uint64_t needFrom) {
    if (m_eof)
        return false;
    // The lower of the two positions protects both the caller's record and the place where the
    // search resumes.
    dropTo(std::min(m_keep, needFrom));
    // With the default sizes the capacity doubles from 256 KiB up to 8 MiB; a full 8 MiB buffer is
    // given up, since 16 MiB would pass the limit.
    if (m_len == m_cap && m_cap * 2 > m_maxKept)
        giveUp();
    // Tested again because giveUp() has made room. After this m_len is below m_cap, so read() is
    // never asked for zero bytes, whose result of 0 would pass for the end of the file.
    if (m_len == m_cap) {
        std::unique_ptr<char[]> bigger(new char[m_cap * 2 + Finder::kPadding]);
        std::memcpy(bigger.get(), m_buf.get(), m_len);
        m_buf = std::move(bigger);
        m_cap *= 2;
    }
    ssize_t n;
    do {
        n = ::read(m_fd, m_buf.get() + m_len, m_cap - m_len);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        // An error ends the scan just as the end of the file does; only m_failed tells them apart.
        m_eof = true;
        m_failed = n < 0;
        return false;
    }
    m_len += static_cast<std::size_t>(n);
    if (m_skipToBreak) {
        const char* p = m_buf.get();
        std::size_t i = 0;
        // Without a break the whole block is dropped and the flag stays set for the next one. The
        // result is still true with nothing held, so callers must loop.
        while (i < m_len && !isBreak(p[i]))
            ++i;
        if (i < m_len) {
            m_skipToBreak = false;
            // The break ends the given-up line; a CR LF counts as one.
            if (p[i] == '\r' && i + 1 < m_len && p[i + 1] == '\n')
                ++i;
            ++i;
        }
        dropTo(m_base + i);
        m_keep = m_base;
    }
    return true;
}

bool VolumeScan::atEnd(std::uint64_t pos) {
    pos = std::max(pos, m_base);
    // One refill may not be enough: pos can lie several blocks ahead, or a block may be skipped
    // whole.
    while (pos >= m_base + m_len) {
        if (!refill(pos))
            return true;
    }
    return false;
}

// The known start is compared first because the byte before it may have left the buffer; for a
// later pos that byte is still held.
bool VolumeScan::isLineStart(std::uint64_t pos, std::uint64_t lineStartKnown) const {
    return pos == lineStartKnown || isBreak(*(at(pos) - 1));
}

std::uint64_t VolumeScan::findLine(const Finder& exactLine, std::uint64_t from) {
    std::uint64_t pos = from; // always a line start
    for (;;) {
        pos = std::max(pos, m_base); // a given-up record leaves the scan at a line start
        const std::uint64_t end = m_base + m_len;
        std::uint64_t search = pos;
        bool needMore = false;
        while (search < end) {
            std::size_t off = exactLine.findPadded(at(search), static_cast<std::size_t>(end - search));
            if (off == Finder::npos)
                break;
            const std::uint64_t hit = search + off;
            const std::uint64_t after = hit + exactLine.size();
            if (isLineStart(hit, pos)) {
                // If "abc" is found at 100 and end is 103, the byte that tells "abc" from "abcd"
                // is not read yet, so the search resumes at 100 after a refill.
                if (after < end) {
                    if (isBreak(*at(after)))
                        return hit;
                } else if (m_eof) {
                    return hit;
                } else {
                    pos = hit; // the line may go on in the next block
                    needMore = true;
                    break;
                }
            }
            search = hit + 1;
        }
        if (!needMore) {
            // Only the unfinished last line can still become the one looked for
            // (and nothing before from, which may lie beyond the bytes read yet).
            pos = std::max(pos, lineStartOf(end, pos));
        }
        if (m_eof)
            return npos;
        // The result can be ignored: if this sets m_eof, one more pass runs, in which a needle
        // ending at the last byte counts as a whole line.
        refill(pos);
    }
}

std::uint64_t VolumeScan::lineStartOf(std::uint64_t position, std::uint64_t floor) const {
    while (position > floor && !isBreak(*at(position - 1)))
        --position;
    return position;
}

int VolumeScan::wholeLine(std::uint64_t hit, std::size_t size, std::uint64_t lineStartKnown) const {
    if (!isLineStart(hit, lineStartKnown))
        return 0;
    const std::uint64_t after = hit + size;
    if (after < m_base + m_len)
        return isBreak(*at(after)) ? 1 : 0;
    return m_eof ? 1 : -1;
}

VolumeScan::Hit VolumeScan::findFirst(const Finder& a, bool aWholeLine, const Finder& bLine,
                                      std::uint64_t from) {
    std::uint64_t pos = from; // always a line start
    for (;;) {
        pos = std::max(pos, m_base); // a given-up record leaves the scan at a line start
        const std::uint64_t end = m_base + m_len;
        std::uint64_t search = pos;
        bool needMore = false;
        while (search < end && !needMore) {
            const Finder::Either e =
                Finder::findEitherPadded(a, bLine, at(search), static_cast<std::size_t>(end - search));
            if (e.offset == Finder::npos)
                break;
            const std::uint64_t hit = search + e.offset;
            // Testing b first makes it win a tie; when it is no whole line, a is still tried at
            // the same byte.
            if (e.b) {
                const int w = wholeLine(hit, bLine.size(), pos);
                if (w == 1)
                    return {hit, false};
                if (w < 0) {
                    pos = hit;
                    needMore = true;
                    continue;
                }
            }
            if (e.a) {
                const int w = aWholeLine ? wholeLine(hit, a.size(), pos) : 1;
                if (w == 1 && !aWholeLine && !m_eof) {
                    // The line of the hit may still turn out to be bLine, which
                    // starts before it: decide once bLine fits in what is read.
                    const std::uint64_t lineStart = lineStartOf(hit, pos);
                    // Say bLine has 10 bytes, the line starts at 100, a is found at 104 and end is
                    // 108. A bLine at 100 would be cut off and missed, so the search resumes from
                    // 100 with more bytes.
                    if (lineStart + bLine.size() > end) {
                        pos = lineStart;
                        needMore = true;
                        continue;
                    }
                }
                if (w == 1)
                    return {hit, true};
                if (w < 0) {
                    pos = hit;
                    needMore = true;
                    continue;
                }
            }
            search = hit + 1;
        }
        if (!needMore) {
            // An occurrence still to come lies within the unfinished last line
            // (never before from).
            pos = std::max(pos, lineStartOf(end, pos));
        }
        if (m_eof)
            return {};
        refill(pos);
    }
}

VolumeScan::Line VolumeScan::line(std::uint64_t from) {
    for (;;) {
        // When a refill has given up the line at from, the line returned starts later than asked.
        from = std::max(from, m_base);
        const std::uint64_t end = m_base + m_len;
        if (from < end) {
            const char* p = at(from);
            auto avail = static_cast<std::size_t>(end - from);
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', avail));
            // The CR is looked for only before the first LF. In "ab\r\ncd" the LF is at 3 and the
            // CR at 2, giving start 0, end 2, next 4.
            std::size_t scan = lf ? static_cast<std::size_t>(lf - p) : avail;
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', scan));
            if (cr) {
                std::uint64_t t = from + static_cast<std::uint64_t>(cr - p);
                // A CR that is the last byte held may be half of a CR LF, so unless the file has
                // ended, the next byte is read first.
                if (t + 1 < end)
                    return {from, t, *at(t + 1) == '\n' ? t + 2 : t + 1};
                if (m_eof)
                    return {from, t, t + 1};
            } else if (lf) {
                std::uint64_t t = from + scan;
                return {from, t, t + 1};
            } else if (m_eof) {
                return {from, end, end};
            }
        } else if (m_eof) {
            return {end, end, end};
        }
        refill(from);
    }
}

std::uint64_t VolumeScan::find(const Finder& finder, std::uint64_t from, std::uint64_t to) const {
    // If from has already left the buffer, only the part still held is searched.
    from = std::max(from, m_base);
    if (to <= from)
        return npos;
    std::size_t off = finder.findPadded(at(from), static_cast<std::size_t>(to - from));
    return off == Finder::npos ? npos : from + off;
}

std::string_view VolumeScan::view(std::uint64_t from, std::uint64_t to) const {
    from = std::max(from, m_base);
    if (to <= from)
        return {};
    return {at(from), static_cast<std::size_t>(to - from)};
}

} // namespace snedar
