/*
 * Unpacks an ARJ archive in two runs of the external arj program: the first lists the entries so
 * that their names can be checked, the second extracts into a temporary folder inside dbFolder.
 * What really landed there is checked again, and only then are the files renamed into dbFolder.
 * Each step returns early with a message on failure.
 */
#include "update/Extractor.h"

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "update/RunAndWait.h"

namespace snedar::update {
namespace {

// The names of "arj v": each entry starts a line "NNN) name".
bool listEntries(const std::string& output, std::vector<std::string>& names) {
    std::istringstream in(output);
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t i = 0;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9')
            ++i;
        // Takes lines with at least three digits, then ") ": "001) BASE.TXT" gives "BASE.TXT". If
        // no line fits, the result is false and the archive counts as unreadable.
        if (i >= 3 && i + 1 < line.size() && line[i] == ')' && line[i + 1] == ' ') {
            names.push_back(line.substr(i + 2));
            any = true;
        }
    }
    return any;
}

UnpackResult fail(const std::string& utf8) {
    return {false, cp1251(utf8)};
}

} // namespace

UnpackResult unpackArchive(const std::string& dbFolder, const std::string& archiveName,
                           const std::string& expectedName, EventPump* pump) {
    const std::string archive = dbFolder + "/" + archiveName;
    const std::string shown = archiveName;
    RunResult list = RunAndWait("arj", {"v", "-y", archive}, dbFolder, pump, true);
    if (!list.started)
        return fail("Не удается запустить распаковщик arj");
    std::vector<std::string> names;
    if (list.exitCode != 0 || !listEntries(list.output, names))
        return fail("Не удается прочитать архив " + shown);
    // One bad name refuses the whole archive before anything is extracted.
    for (const auto& n : names) {
        if (!isSafeFileName(n))
            return fail("Архив " + shown + " содержит недопустимое имя: " + n);
    }

    // Unpacked into a folder of its own, so a failure leaves nothing under a real name.
    std::string tmpl = dbFolder + "/.unpack-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data()))
        return fail("Немогу создать временную папку в " + dbFolder);
    const std::string tmp(buf.data());
    // Removes the temporary folder on every return below, success included. The error_code form
    // keeps the destructor from throwing.
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{tmp};

    RunResult x = RunAndWait("arj", {"x", "-y", archive}, tmp, pump);
    if (!x.started)
        return fail("Не удается запустить распаковщик arj");
    if (x.exitCode != 0)
        return fail("Ошибка распаковки архива " + shown);

    std::vector<std::string> files;
    bool found = false;
    DIR* d = ::opendir(tmp.c_str());
    if (!d)
        return fail("Ошибка распаковки архива " + shown);
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..")
            continue;
        struct stat st {};
        // lstat does not follow links, so a symbolic link is refused just as a subfolder is.
        if (::lstat((tmp + "/" + n).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            ::closedir(d);
            return fail("Архив " + shown + " содержит недопустимое имя: " + n);
        }
        files.push_back(n);
        if (n == expectedName)
            found = true;
    }
    ::closedir(d);
    if (!found)
        return fail("В архиве " + shown + " нет тома " + expectedName);
    // The temporary folder lies inside dbFolder, so this is a rename within one file system and
    // not a copy; an existing file of the same name is replaced.
    for (const auto& n : files) {
        if (::rename((tmp + "/" + n).c_str(), (dbFolder + "/" + n).c_str()) != 0)
            return fail("Немогу записать файл: " + n);
    }
    return {true, {}};
}

} // namespace snedar::update
