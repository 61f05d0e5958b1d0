/*
 * Hands out the lines of a file as views into one buffer, where m_pos to m_end is the part read
 * but not yet consumed. atEnd, next and skipToLine draw bytes through fill, which moves the unread
 * part to the front, so offsets and pointers taken before a fill no longer hold after it.
 * skipToLine searches the buffer in bulk and shares the position with next, so the two can be
 * mixed. A line too long for the buffer is given up by cutCurrentLine, and the following fill
 * reads past the rest of it.
 */
#include "common/LineReader.h"

#include <cstring>
#include <sys/stat.h>

namespace snedar {

LineReader::LineReader(const std::string& path, std::size_t bufferSize)
    : m_buf(bufferSize < 64 ? 64 : bufferSize) {
    m_file = std::fopen(path.c_str(), "rb");
    struct stat st {};
    // On Linux fopen can open a folder for reading, so the type is checked and a folder counts as
    // not open.
    if (m_file && (::fstat(fileno(m_file), &st) != 0 || S_ISDIR(st.st_mode))) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    // m_buf does the buffering, so stdio's own is turned off before the first read. Without a
    // file, m_eof keeps fill from passing a null m_file to fread.
    if (m_file)
        std::setvbuf(m_file, nullptr, _IONBF, 0);
    else
        m_eof = true;
}

LineReader::~LineReader() {
    if (m_file)
        std::fclose(m_file);
}

// Returns false at the end, on a read error or when the buffer may not grow; m_full marks the last
// case. True does not promise unread bytes: dropping a lone LF can leave m_pos equal to m_end,
// which is why atEnd loops.
bool LineReader::fill() {
    if (m_eof)
        return false;
    if (m_pos > 0) {
        std::memmove(m_buf.data(), m_buf.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
    }
    if (m_end == m_buf.size()) {
        if (m_buf.size() >= kMaxLine) {
            m_full = true;
            return false;
        }
        // From the default 256 KiB, five doublings reach the 8 MiB of kMaxLine.
        m_buf.resize(m_buf.size() * 2);
    }
    for (;;) {
        std::size_t n = std::fread(m_buf.data() + m_end, 1, m_buf.size() - m_end, m_file);
        // The end is noticed only by a read that gives nothing, so the whole last line can be in
        // the buffer while m_eof is still false.
        if (n == 0) {
            m_eof = true;
            if (std::ferror(m_file))
                m_failed = true;
            return false;
        }
        const std::size_t from = m_end;
        m_end += n;
        if (m_dropLf) {
            m_dropLf = false;
            if (m_buf[from] == '\n')
                m_pos = from + 1;
        }
        if (!m_skipToBreak)
            return true;
        // Reading past the rest of a cut line, up to and including its line end.
        std::size_t i = m_pos;
        while (i < m_end && m_buf[i] != '\n' && m_buf[i] != '\r')
            ++i;
        if (i == m_end) {
            m_pos = m_end = 0;
            continue;
        }
        m_skipToBreak = false;
        if (m_buf[i] == '\r' && i + 1 == m_end)
            m_dropLf = true;
        else if (m_buf[i] == '\r' && m_buf[i + 1] == '\n')
            ++i;
        m_pos = i + 1;
        if (m_pos < m_end)
            return true;
        m_pos = m_end = 0;
    }
}

void LineReader::cutCurrentLine() {
    m_full = false;
    m_cut = true;
    m_skipToBreak = true;
    // The bytes themselves stay in m_buf, because next has just made a view of them for its
    // caller.
    m_pos = m_end;
}

bool LineReader::atEnd() {
    while (m_pos == m_end) {
        if (!fill())
            return true;
    }
    return false;
}

bool LineReader::findLineEnd(std::size_t& lineEnd, std::size_t& next) {
    const char* base = m_buf.data();
    const char* start = base + m_pos;
    std::size_t avail = m_end - m_pos;
    const char* lf = static_cast<const char*>(std::memchr(start, '\n', avail));
    // A CR matters only before the LF. For "ab", CR, LF, "cd" at m_pos 0 the LF is at 3 and the CR
    // at 2, so lineEnd is 2 and next is 4.
    std::size_t scan = lf ? static_cast<std::size_t>(lf - start) : avail;
    const char* cr = static_cast<const char*>(std::memchr(start, '\r', scan));
    if (cr) {
        std::size_t at = m_pos + static_cast<std::size_t>(cr - start);
        if (at + 1 == m_end && !m_eof)
            return false; // a CR LF may be split across reads
        lineEnd = at;
        next = (at + 1 < m_end && base[at + 1] == '\n') ? at + 2 : at + 1;
        return true;
    }
    if (lf) {
        lineEnd = m_pos + scan;
        next = lineEnd + 1;
        return true;
    }
    if (!m_eof)
        return false;
    // The last line of a file may have no line end; it stops where the data stops.
    lineEnd = m_end;
    next = m_end;
    return true;
}

bool LineReader::next(std::string_view& line) {
    if (atEnd())
        return false;
    std::size_t lineEnd = 0, after = 0;
    while (!findLineEnd(lineEnd, after)) {
        if (!fill()) {
            if (m_full) {
                // The line's first kMaxLine bytes stand for it.
                line = std::string_view(m_buf.data() + m_pos, m_end - m_pos);
                cutCurrentLine();
                return true;
            }
            m_eof = true;
        }
    }
    // The view is made only after the loop, since fill may have moved or reallocated the buffer.
    line = std::string_view(m_buf.data() + m_pos, lineEnd - m_pos);
    m_pos = after;
    return true;
}

bool LineReader::next(std::string& line) {
    std::string_view v;
    if (!next(v))
        return false;
    line.assign(v);
    return true;
}

bool LineReader::skipToLine(std::string_view exact) {
    // memmem finds an empty text at every position, so empty lines are looked for one line at a
    // time.
    if (exact.empty()) {
        std::string_view v;
        while (next(v)) {
            if (v.empty())
                return true;
        }
        return false;
    }
    // m_pos is always at the start of a line here (or at the LF of a CR LF
    // split across reads, which only looks like an empty line before).
    bool lastPass = false;
    for (;;) {
        const char* base = m_buf.data();
        std::size_t from = m_pos;
        bool needMore = false;
        while (from < m_end) {
            const void* hit = memmem(base + from, m_end - from, exact.data(), exact.size());
            if (!hit)
                break;
            std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
            std::size_t after = at + exact.size();
            bool startsLine = at == m_pos || base[at - 1] == '\n' || base[at - 1] == '\r';
            if (startsLine) {
                // The hit touches the end of what was read, so its line may still go on; it is
                // kept from its start and judged again with more data.
                if (after == m_end && !m_eof) {
                    m_pos = at;
                    needMore = true;
                    break;
                }
                if (after == m_end || base[after] == '\n' || base[after] == '\r') {
                    m_pos = at;
                    std::string_view v;
                    (void)next(v); // the marker line and its line end, found just now
                    return true;
                }
            }
            // For "####" in the line "#####", the hit at 0 is followed by another "#" and the hit
            // at 1 starts no line, so neither counts.
            from = at + 1;
        }
        if (!needMore) {
            // No whole-line hit: keep only the unfinished last line.
            std::size_t keep = m_end;
            while (keep > m_pos && base[keep - 1] != '\n' && base[keep - 1] != '\r')
                --keep;
            // Keeping the unfinished line lets a marker split across two reads be found whole.
            m_pos = keep;
        }
        if (!fill()) {
            if (m_full) {
                // One line fills the buffer: it is no marker line.
                cutCurrentLine();
                continue;
            }
            // The end showed up only now: look at what is left once more.
            if (m_eof && !lastPass && m_pos < m_end) {
                lastPass = true;
                continue;
            }
            // A failed search consumes the rest of the file, so next finds nothing afterwards.
            m_pos = m_end;
            return false;
        }
    }
}

} // namespace snedar
