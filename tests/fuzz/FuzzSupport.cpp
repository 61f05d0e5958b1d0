/*
 * Gives the fuzz targets a temporary application folder, helpers for files in it, and reference
 * functions to check results against. The folder is made on the first call of appFolder() and
 * shared by all runs in the process, so a target calls reset() before it puts its own files. Paths
 * passed to the helpers are relative to that folder. A broken property ends in fail(), which
 * aborts so that the fuzzer records the input.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace snedar::fuzz {
namespace {

// An unset or empty TMPDIR falls back to /tmp. No target can run without the folder, so failing to
// make it ends the process.
std::string makeFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/snedar-fuzz-XXXXXX";
    if (!::mkdtemp(templ.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    for (const char* sub : {"db", "comment", "kalory"})
        fs::create_directories(templ + "/" + sub);
    return templ;
}

struct Folder {
    std::string path = makeFolder();
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A local static is built on first use and destroyed at normal exit, which removes the folder.
// abort() skips that step, so the files of a failing run stay on disk.
Folder& folder() {
    static Folder f;
    return f;
}

} // namespace

const std::string& appFolder() {
    return folder().path;
}

std::string path(const std::string& relative) {
    return appFolder() + "/" + relative;
}

// Replaces any earlier content. A name the file system refuses is passed over silently, so a
// target that needs to know asks exists() afterwards.
void put(const std::string& relative, std::string_view bytes) {
    std::ofstream out(path(relative), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void drop(const std::string& relative) {
    std::error_code ec;
    fs::remove(path(relative), ec);
}

// A missing file reads as an empty string, the same as an empty one.
std::string slurp(const std::string& relative) {
    std::ifstream in(path(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool exists(const std::string& relative) {
    std::error_code ec;
    return fs::exists(path(relative), ec);
}

// Removes files but keeps the subfolders, because makeFolder() creates them only once per process.
void reset() {
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(appFolder(), ec)) {
        if (!e.is_directory(ec))
            fs::remove(e.path(), ec);
    }
}

void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "property broken: %s (%s:%d)\n", what, file, line);
    std::fflush(stderr);
    std::abort();
}

// Gives exactly maxParts pieces when maxParts is at least 1: missing ones are empty, and the last
// keeps any further separators. With three parts, two pieces of input give a third that is empty.
// The views point into data, which must outlive them.
std::vector<std::string_view> split(std::string_view data, std::size_t maxParts) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < maxParts) {
        auto at = data.find(kSeparator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(data.substr(0, at));
        data.remove_prefix(at + kSeparator.size());
    }
    parts.push_back(data);
    while (parts.size() < maxParts)
        parts.emplace_back();
    return parts;
}

// CR, LF and CR LF each end one line, and an ending at the very end adds no empty line. For
// example "a\r\n\nb" gives "a", "" and "b", while empty input gives no lines.
std::vector<std::string> referenceLines(std::string_view b) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < b.size()) {
        std::size_t j = i;
        while (j < b.size() && b[j] != '\r' && b[j] != '\n')
            ++j;
        out.emplace_back(b.substr(i, j - i));
        if (j < b.size() && b[j] == '\r' && j + 1 < b.size() && b[j + 1] == '\n')
            ++j;
        i = j + 1;
    }
    return out;
}

std::string crlfJoin(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) {
        s += l;
        s += "\r\n";
    }
    return s;
}

// Turns bytes into a number that depends on nothing else, so a replayed input makes the same
// choice. The unsigned char keeps bytes above 127 from being sign-extended before the XOR.
std::uint32_t pick(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes)
        h = (h ^ c) * 16777619u;
    return h;
}

// Every service points back to this object, so it must outlive the Platform it hands out.
Platform QuietPlatform::platform() {
    Platform p;
    p.messages = this;
    p.confirm = this;
    p.input = this;
    p.shell = this;
    p.pump = this;
    p.clock = this;
    p.random = this;
    return p;
}

// A shift-and-XOR generator whose state carries over between calls, so the same starting seed
// repeats the same sequence. The result lies in 0 to range - 1, and a range of zero or less gives
// 0, which avoids a division by zero.
int QuietPlatform::random(int range) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return range <= 0 ? 0 : static_cast<int>(seed % static_cast<std::uint64_t>(range));
}

} // namespace snedar::fuzz
