#pragma once

#include <string>

namespace snedar::app {

// What loading the catalog at start-up gives: the entry count, or the error
// that stops the start-up (naming the file or the faulty line).
struct CatalogLoad {
    bool ok = false;
    int count = 0;
    std::string error; // Windows-1251, for the error report
};

// The start-up's catalog load without windows: the entries of db/base.lst
// as the catalog tree reads them, or the error of a missing file or of a
// line indented too deep.
CatalogLoad loadCatalogEntries(const std::string& appFolder);

// The error report of a list or picture file that cannot be opened (Windows-1251).
std::string cannotOpenMessage(const std::string& utf8Path);

} // namespace snedar::app
