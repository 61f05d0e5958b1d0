#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace snedar {

// Reads a text file line by line through a fixed buffer, so files of any size
// are streamed. A line ends at CR LF, at a lone LF or at a lone CR. The buffer
// grows for a long line up to kMaxLine; a longer line is cut there (next gives
// its first kMaxLine bytes, the rest is read past), so memory stays flat.
class LineReader {
public:
    static constexpr std::size_t kMaxLine = std::size_t{8} << 20;

    explicit LineReader(const std::string& path, std::size_t bufferSize = 1 << 18);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    // An input/output error met while reading (not the end of the file).
    bool failed() const { return m_failed; }
    // A line longer than kMaxLine was met (and cut).
    bool cutLine() const { return m_cut; }
    bool atEnd();

    // The view stays valid until the next call on this reader.
    [[nodiscard]] bool next(std::string_view& line);
    [[nodiscard]] bool next(std::string& line);
    // Consumes lines up to and including the first one equal to exact.
    [[nodiscard]] bool skipToLine(std::string_view exact);

private:
    bool fill();
    void cutCurrentLine();
    // Finds the terminator of the line starting at m_pos; returns false when
    // more data is needed (and the file has more).
    bool findLineEnd(std::size_t& lineEnd, std::size_t& next);

    std::FILE* m_file = nullptr;
    std::vector<char> m_buf;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_failed = false;
    bool m_full = false;        // the buffer holds one unfinished line and may not grow
    bool m_skipToBreak = false; // the rest of a cut line is still to be read past
    bool m_dropLf = false;      // the cut line ended with a CR at the end of a read
    bool m_cut = false;
};

} // namespace snedar
