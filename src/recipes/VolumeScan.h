#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "recipes/Finder.h"

namespace snedar {

// A volume read through a large block buffer for the searches. Positions are
// offsets in the file; the bytes from the kept position on stay in the buffer
// (it grows for a record larger than a block), so a record once located can be
// looked at as one piece. Lines end at CR LF, at a lone LF or at a lone CR.
// The buffer never grows past maxKept: a record (or a line) longer than that
// is given up, the scan goes on at the next line start the buffer holds, and
// overflowed() tells so.
class VolumeScan {
public:
    static constexpr std::uint64_t npos = ~std::uint64_t{0};

    struct Line {
        std::uint64_t start = 0;
        std::uint64_t end = 0;  // where the terminator (or the end of the file) stands
        std::uint64_t next = 0; // start of the following line
    };

    static constexpr std::size_t kMaxKept = std::size_t{8} << 20;

    explicit VolumeScan(const std::string& path, std::size_t blockSize = std::size_t{1} << 18,
                        std::size_t maxKept = kMaxKept);
    ~VolumeScan();
    VolumeScan(const VolumeScan&) = delete;
    VolumeScan& operator=(const VolumeScan&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Reading starts at offset, a line start, instead of the beginning (before any other call).
    bool startAt(std::uint64_t offset);
    // A read error was met (not the end of the file).
    bool failed() const { return m_failed; }
    // True once pos is the end of the file.
    bool atEnd(std::uint64_t pos);

    // Bytes before pos are no longer needed.
    void keepFrom(std::uint64_t pos) { m_keep = pos; }
    // Whether pos is still in the buffer (a record given up has left it).
    bool holds(std::uint64_t pos) const { return pos >= m_base; }
    // Whether a record was given up since the last call; clears the note.
    bool takeOverflow() { return std::exchange(m_overflow, false); }

    // The first line at or after from (a line start) that equals the finder's
    // needle as a whole, or npos when the file ends first.
    std::uint64_t findLine(const Finder& exactLine, std::uint64_t from);
    // The first place at or after from (a line start) where a stands (as a
    // whole line when aWholeLine, anywhere otherwise) or b stands as a whole
    // line, in one pass; b wins when both start at the same byte. pos is npos
    // when the file ends first.
    struct Hit {
        std::uint64_t pos = npos;
        bool isA = false;
    };
    Hit findFirst(const Finder& a, bool aWholeLine, const Finder& bLine, std::uint64_t from);
    // The line starting at from (or containing it). At the end of the file the line is empty.
    Line line(std::uint64_t from);
    // The first occurrence of the finder's needle in [from, to), all in the buffer; npos when none.
    std::uint64_t find(const Finder& finder, std::uint64_t from, std::uint64_t to) const;
    bool contains(const Finder& finder, std::uint64_t from, std::uint64_t to) const {
        return find(finder, from, to) != npos;
    }
    // The bytes of [from, to), which must be in the buffer; valid until the next reading call.
    std::string_view view(std::uint64_t from, std::uint64_t to) const;
    // The end of the file; meaningful once a call has reached it.
    std::uint64_t endPos() const { return m_base + m_len; }

private:
    bool refill(std::uint64_t needFrom);
    // Drops what the buffer holds but an unfinished last line (all of it when
    // it is one line), so that reading goes on in the same memory.
    void giveUp();
    void dropTo(std::uint64_t pos);
    const char* at(std::uint64_t pos) const { return m_buf.get() + (pos - m_base); }
    bool isLineStart(std::uint64_t pos, std::uint64_t lineStartKnown) const;
    // Whether the needle at hit is a whole line: 1 yes, 0 no, -1 the next block must tell.
    int wholeLine(std::uint64_t hit, std::size_t size, std::uint64_t lineStartKnown) const;
    // The start of the line holding position, read back no further than floor.
    std::uint64_t lineStartOf(std::uint64_t position, std::uint64_t floor) const;

    int m_fd = -1;
    // Finder::kPadding bytes beyond the capacity let the finders read past a piece's end.
    std::unique_ptr<char[]> m_buf;
    std::size_t m_cap = 0;
    std::uint64_t m_base = 0; // file offset of m_buf[0]
    std::size_t m_len = 0;    // valid bytes in m_buf
    std::uint64_t m_keep = 0;
    std::size_t m_maxKept = kMaxKept;
    bool m_eof = false;
    bool m_failed = false;
    bool m_overflow = false;
    bool m_skipToBreak = false; // the rest of a given-up line is still to be read past
};

} // namespace snedar
