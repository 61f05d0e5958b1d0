/*
 * Reads, edits and writes text files made of records: a line "####", a title line, then body lines
 * up to the next "####". Bytes ahead of the first marker are kept as a preamble. A change loads
 * the file under a lock, edits the records in memory and replaces the whole file, so parse and
 * serialize have to agree on the layout. checkUserRecord refuses a line break in the title and a
 * marker line in the body, which would not read back as one record.
 */
#include "userdata/UserGroupFile.h"

#include "common/AtomicWrite.h"

#include <cerrno>
#include <cstdio>

#include "common/Cp1251.h"

namespace snedar {
namespace {

constexpr std::string_view kMarker = "####";

// Calls fn(line, lineStart) for every line of bytes; a line ends at CR LF, LF or CR.
template <typename Fn> void forEachLine(std::string_view bytes, Fn fn) {
    // For "a\r\n\nb" the calls are a at 0, an empty line at 3 and b at 4. Empty input makes no
    // call.
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            fn(bytes.substr(pos), pos);
            return;
        }
        fn(bytes.substr(pos, end - pos), pos);
        pos = end + ((bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1);
    }
}

} // namespace

UserGroupFile UserGroupFile::parse(std::string_view bytes) {
    UserGroupFile f;
    bool inPreamble = true;
    bool wantTitle = false;
    forEachLine(bytes, [&](std::string_view line, std::size_t start) {
        if (inPreamble) {
            if (line != kMarker)
                return;
            f.preamble.assign(bytes.substr(0, start));
            inPreamble = false;
            wantTitle = true;
            return;
        }
        // The title is taken before the marker test, so a "####" right after a marker is a title.
        // A record thus exists before a body line reaches records.back().
        if (wantTitle) {
            f.records.push_back({std::string(line), {}});
            wantTitle = false;
        } else if (line == kMarker) {
            wantTitle = true;
        } else {
            f.records.back().lines.emplace_back(line);
        }
    });
    if (inPreamble)
        f.preamble.assign(bytes);
    // A "####" that ends the file opens no record and is not written back:
    // a record appended after it would otherwise lose its title to it.
    return f;
}

std::string UserGroupFile::serialize() const {
    std::string out = preamble;
    // Without this break a preamble ending in "x" would give the line "x####", which parse does
    // not take as a marker.
    if (!out.empty() && out.back() != '\n' && out.back() != '\r' && !records.empty())
        out += "\r\n";
    for (const auto& r : records) {
        out += kMarker;
        out += "\r\n";
        out += r.title;
        out += "\r\n";
        for (const auto& l : r.lines) {
            out += l;
            out += "\r\n";
        }
    }
    return out;
}

std::size_t UserGroupFile::removeTitle(const std::string& title) {
    std::size_t before = records.size();
    std::erase_if(records, [&](const UserRecord& r) { return r.title == title; });
    return before - records.size();
}

// Returns the first match. The pointer goes into records, so it is valid only until that vector
// changes or is destroyed.
const UserRecord* UserGroupFile::find(const std::string& title) const {
    for (const auto& r : records) {
        if (r.title == title)
            return &r;
    }
    return nullptr;
}

ReadStatus readWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    char buf[1 << 16];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    // fread gives 0 both at the end and on an error; ferror tells them apart and has to be asked
    // before fclose. On Failed, bytes may hold the part read so far.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? ReadStatus::Failed : ReadStatus::Ok;
}

LoadedUserFile loadUserGroupFile(const std::string& path) {
    LoadedUserFile r;
    std::string bytes;
    r.status = readWholeFile(path, bytes);
    if (r.status == ReadStatus::Ok)
        r.file = UserGroupFile::parse(bytes);
    return r;
}

// The lines "a\r\nb" and "c\n" become a, b, c, and a lone "\n" becomes one empty line.
std::vector<std::string> splitLineBreaks(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const auto& l : lines) {
        if (!holdsLineBreak(l)) {
            out.push_back(l);
            continue;
        }
        // A trailing break ends the line; it does not start an empty one.
        std::size_t before = out.size();
        forEachLine(l, [&](std::string_view part, std::size_t) { out.emplace_back(part); });
        if (out.size() == before)
            out.emplace_back();
    }
    return out;
}

bool holdsRecordMarker(const std::vector<std::string>& lines) {
    for (const auto& l : lines) {
        if (l == kMarker)
            return true;
    }
    return false;
}

bool isBlankTitle(std::string_view title) {
    return title.find_first_not_of(" \t") == std::string_view::npos;
}

bool holdsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

const std::string& recordMarkerMessage() {
    static const std::string kText =
        cp1251("Строку \"####\" сохранить нельзя: с неё в файле начинается новая запись.\r\n"
               "Измените эту строку, например добавьте к ней пробел или другой знак.");
    return kText;
}

const std::string& titleLineBreakMessage() {
    static const std::string kText = cp1251("Название должно быть одной строкой.");
    return kText;
}

bool checkUserRecord(const std::string& title, const std::vector<std::string>& lines,
                     const Platform& platform) {
    if (holdsLineBreak(title)) {
        platform.message(titleLineBreakMessage());
        return false;
    }
    // The split comes first so that a marker inside a longer string, such as "a\n####", is found
    // too.
    if (title == "####" || holdsRecordMarker(splitLineBreaks(lines))) {
        platform.message(recordMarkerMessage());
        return false;
    }
    return true;
}

RewriteStatus rewriteUserGroupFile(const std::string& path, const std::vector<std::string>& removed,
                                   const UserRecord* added, bool missingIsEmpty) {
    // Held from the read to the replacement, so a change by another writer that takes this lock
    // cannot fall in between and be lost.
    const FileLock lock(path);
    auto loaded = loadUserGroupFile(path);
    if (loaded.status == ReadStatus::Failed || (loaded.status == ReadStatus::Missing && !missingIsEmpty))
        return RewriteStatus::ReadFailed;
    // Removal comes before the append, so a new record with a removed title stays.
    for (const auto& t : removed)
        loaded.file.removeTitle(t);
    if (added)
        loaded.file.records.push_back(*added);
    if (!atomicWriteBytes(path, loaded.file.serialize()).ok)
        return RewriteStatus::WriteFailed;
    return RewriteStatus::Ok;
}

bool rewriteUserGroupFileReporting(const std::string& path, const std::vector<std::string>& removed,
                                   const UserRecord* added, bool isAppend,
                                   const std::string& appendFailedText, const Platform& platform) {
    static const std::string kIoError = cp1251("Ошибка ввода-вывода");
    if (rewriteUserGroupFile(path, removed, added, isAppend) == RewriteStatus::Ok)
        return true;
    // isAppend, which also lets a missing file count as empty, picks the text: an append names the
    // path, converted to Windows-1251 like the rest of the message.
    platform.message(isAppend ? appendFailedText + cp1251(path) : kIoError);
    return false;
}

} // namespace snedar
