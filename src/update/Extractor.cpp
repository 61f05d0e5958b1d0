/*
 * Takes one volume out of an ARJ archive by running the external arj twice, first to list the
 * archive and then to extract the chosen entry. The listing is parsed into entries, and the one
 * matching the expected name must pass checks on its spelling, stated size and the free space
 * before extraction. The volume is unpacked into a temporary folder inside dbFolder, measured
 * there and only then renamed to its final name.
 */
#include "update/Extractor.h"

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/UpperCase.h"
#include "update/RunAndWait.h"
#include "update/UpdateFiles.h"

namespace snedar::update {
namespace {

struct Entry {
    std::string name;
    std::int64_t size = -1; // unpacked, as the archive says
};

// The entries of "arj v": a line "NNN) name", then one whose third field is the original size.
bool listEntries(const std::string& output, std::vector<Entry>& entries) {
    std::istringstream in(output);
    std::string line;
    bool any = false;
    // Carries the state between an entry's two lines: "001) A.DBA" stops i at 3 and gives the name
    // from position 5, and the next line is then read for the size.
    bool wantSize = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (wantSize) {
            // Cleared even when the size does not parse: the entry then keeps -1, which
            // unpackArchive refuses.
            wantSize = false;
            std::istringstream fields(line);
            std::string rev, os, size;
            fields >> rev >> os >> size;
            char* end = nullptr;
            long long v = std::strtoll(size.c_str(), &end, 10);
            // The whole field must be a number, so "12a" is not taken as 12.
            if (!size.empty() && end && *end == '\0' && v >= 0)
                entries.back().size = v;
            continue;
        }
        std::size_t i = 0;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9')
            ++i;
        if (i >= 3 && i + 1 < line.size() && line[i] == ')' && line[i + 1] == ' ') {
            entries.push_back({line.substr(i + 2), -1});
            wantSize = true;
            any = true;
        }
    }
    return any;
}

UnpackResult fail(const std::string& utf8) {
    return {false, cp1251(utf8)};
}

// Blocks open to ordinary users times the block unit: 1000 of 4096 give 4096000. -1 means unknown,
// and the caller then skips its space check.
std::int64_t statvfsFree(const std::string& folder) {
    struct statvfs s {};
    if (::statvfs(folder.c_str(), &s) != 0)
        return -1;
    return static_cast<std::int64_t>(s.f_bavail) * static_cast<std::int64_t>(s.f_frsize);
}

bool sameIgnoringCase(const std::string& utf8A, const std::string& utf8B) {
    return ansiUpper(cp1251(utf8A)) == ansiUpper(cp1251(utf8B));
}

} // namespace

UnpackResult unpackArchive(const std::string& dbFolder, const std::string& archiveName,
                           const std::string& expectedName, const std::string& intoName,
                           const UnpackLimits& limits, EventPump* pump) {
    const std::string archive = dbFolder + "/" + archiveName;
    const std::string shown = archiveName;
    RunResult list = RunAndWait("arj", {"v", "-y", archive}, dbFolder, pump, {true});
    if (!list.started)
        return fail("Не удается запустить распаковщик arj");
    std::vector<Entry> entries;
    if (list.exitCode != 0 || !listEntries(list.output, entries))
        return fail("Не удается прочитать архив " + shown);
    // The volume only, as a plain name: entries in folders are other files.
    const Entry* wanted = nullptr;
    for (const auto& e : entries) {
        if (isSafeFileName(e.name) && sameIgnoringCase(e.name, expectedName)) {
            // The first match wins. The pointer leads into entries, which must not change from
            // here on.
            wanted = &e;
            break;
        }
    }
    if (!wanted)
        return fail("В архиве " + shown + " нет тома " + expectedName);
    // arj reads a name with these as a pattern or an option: such a name is not taken literally.
    if (wanted->name.find_first_of("*?") != std::string::npos || wanted->name.front() == '-' ||
        wanted->name.front() == '!')
        return fail("Архив " + shown + " содержит недопустимое имя: " + wanted->name);
    if (wanted->size < 0)
        return fail("Не удается прочитать архив " + shown);
    if (wanted->size > limits.maxBytes)
        return fail("Том " + expectedName + " в архиве " + shown + " больше допустимых " +
                    sizeForUser(limits.maxBytes) + ", архив не распакован");
    const std::int64_t free = limits.freeBytes ? limits.freeBytes(dbFolder) : statvfsFree(dbFolder);
    if (free >= 0 && free < wanted->size)
        return fail("Недостаточно места на диске для распаковки " + shown + ": нужно " +
                    sizeForUser(wanted->size) + ", свободно " + sizeForUser(free));

    // Unpacked into a folder of its own, so a failure leaves nothing under a real name.
    std::string tmpl = dbFolder + "/.unpack-XXXXXX";
    // mkdtemp overwrites the XXXXXX in place, so it needs a writable, zero-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data()))
        return fail("Не могу создать временную папку в " + dbFolder);
    const std::string tmp(buf.data());
    // Removes the folder on every return below; after success the volume has already been moved
    // out of it.
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{tmp};

    // The archive's own size figure may lie: arj can write no file larger than the limit.
    RunOptions x;
    // One byte more than allowed makes an overrun visible: with a limit of 100, a volume of 100
    // fits, while a larger one can reach 101 and fail the st_size check.
    x.fileSizeLimit = limits.maxBytes + 1;
    RunResult r = RunAndWait("arj", {"x", "-y", archive, wanted->name}, tmp, pump, x);
    if (!r.started)
        return fail("Не удается запустить распаковщик arj");
    const std::string unpacked = tmp + "/" + wanted->name;
    struct stat st {};
    // lstat does not follow links, so an entry unpacked as a symbolic link does not count as the
    // volume.
    const bool there = ::lstat(unpacked.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (there && st.st_size > limits.maxBytes)
        return fail("Том " + expectedName + " в архиве " + shown + " больше допустимых " +
                    sizeForUser(limits.maxBytes) + ", архив не распакован");
    if (r.exitCode != 0 || !there) {
        if (r.exitCode == -1 && there)
            return fail("Том " + expectedName + " в архиве " + shown + " больше допустимых " +
                        sizeForUser(limits.maxBytes) + ", архив не распакован");
        return fail("Ошибка распаковки архива " + shown);
    }
    // rename replaces an existing intoName in one step, so a reader never meets a half-written
    // volume under that name.
    if (::rename(unpacked.c_str(), (dbFolder + "/" + intoName).c_str()) != 0)
        return fail("Не могу записать файл: " + intoName);
    return {true, {}};
}

} // namespace snedar::update
