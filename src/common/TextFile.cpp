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
    if (r.failed())
        return std::nullopt;
    return lines;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    return atomicWriteLines(path, lines).ok;
}

bool fileExists(const std::string& path) {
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
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string want;
    for (const auto& l : lines)
        want += l + "\r\n";
    const std::string have{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return have == want;
}

} // namespace snedar
