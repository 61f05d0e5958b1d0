#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace snedar {

// Reads a text file line by line through a fixed buffer, so files of any size
// are streamed. A line ends at CR LF, at a lone LF or at a lone CR.
class LineReader {
public:
    explicit LineReader(const std::string& path, std::size_t bufferSize = 1 << 18);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    // An input/output error met while reading (not the end of the file).
    bool failed() const { return m_failed; }
    bool atEnd();

    // The view stays valid until the next call on this reader.
    bool next(std::string_view& line);
    bool next(std::string& line);
    // Consumes lines up to and including the first one equal to exact.
    bool skipToLine(std::string_view exact);

private:
    bool fill();
    // Finds the terminator of the line starting at m_pos; returns false when
    // more data is needed (and the file has more).
    bool findLineEnd(std::size_t& lineEnd, std::size_t& next);

    std::FILE* m_file = nullptr;
    std::vector<char> m_buf;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_failed = false;
};

} // namespace snedar
