/*
 * Reads, splits, joins and compares text as lines without their line ends. Reading and splitting
 * drop the ends, and joinLines puts CR LF back after each line. So text that used bare LF or CR
 * comes back from splitLines and joinLines with different bytes. The functions share no state.
 */
#include "common/TextFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/AtomicWrite.h"
#include "common/LineReader.h"

namespace snedar {

std::optional<std::vector<std::string>> readLines(const std::string& path) {
    LineReader r(path, 1 << 16);
    if (!r.isOpen())
        return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (r.next(line))
        lines.push_back(line);
    // next() also stops the loop when reading fails, so lines gathered up to then are dropped
    // rather than passed off as the whole file.
    if (r.failed())
        return std::nullopt;
    return lines;
}

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.emplace_back(bytes.substr(start, i - start));
            // CR LF counts as one end: in "a\r\nb" the LF at 2 is skipped and start becomes 3.
            // Without this an empty line would follow "a".
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 2;
    std::string out;
    out.reserve(total);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::string shortDate(int day, int month, int year) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
    return buf;
}

std::string shortDate(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    // tm_mon counts from 0 and tm_year from 1900, so 4 and 124 give 05 and 2024.
    return shortDate(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    return atomicWriteLines(path, lines).ok;
}

bool fileExists(const std::string& path) {
    // With an error code a failed lookup gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool canOpenForReading(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

bool fileHoldsLines(const std::string& path, const std::vector<std::string>& lines) {
    // Binary mode keeps CR LF untranslated for the byte comparison.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string have{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return have == joinLines(lines);
}

} // namespace snedar
