/*
 * Turns a folder and a file name into a path, trying a direct existence check before listing the
 * folder.
 */
#include "common/FileLookup.h"

#include <filesystem>

#include "common/Cp1251.h"
#include "common/UpperCase.h"

namespace snedar {

std::string findIgnoringCase(const std::string& folder, const std::string& utf8Name) {
    std::string exact = folder + "/" + utf8Name;
    std::error_code ec;
    // Entries are compared by bare file name, so a name with a slash could not match one.
    if (std::filesystem::exists(exact, ec) || utf8Name.find('/') != std::string::npos)
        return exact;
    // Compare in Windows-1251 so that Cyrillic letters fold too.
    const std::string want = ansiUpper(cp1251(utf8Name));
    // A folder that cannot be listed sets ec, which ends the loop and leaves the exact path as the
    // answer.
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().string();
        auto conv = fromUtf8(entry);
        // Without ok(), a name stripped of its refused characters could match by accident.
        if (conv.ok() && ansiUpper(conv.text) == want)
            return folder + "/" + entry;
    }
    return exact;
}

std::string dataFilePath(const std::string& folder, const std::string& cp1251Name) {
    return findIgnoringCase(folder, toUtf8(cp1251Name));
}

bool isSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0')
            return false;
    }
    return true;
}

} // namespace snedar
