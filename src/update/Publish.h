#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"

// Writing an update folder from two collections: what a removable disk holds
// and what a static web server serves as snedup/.
namespace snedar::update {

// Why the update would refuse a file name of its script (Windows-1251), or
// nothing when it takes it. Publishing refuses the same names first.
[[nodiscard]] std::optional<std::string> refusedUpdateName(const std::string& cp1251Name);

struct PublishOptions {
    bool arj = false; // new volumes named *.dba travel packed by arj
};

struct PublishResult {
    bool ok = false;
    std::string block;                 // the block written, Windows-1251
    std::vector<std::string> messages; // why it was refused, Windows-1251
    int volumesAdded = 0;
    int filesReplaced = 0;
    int filesDeleted = 0;
    int catalogLines = 0;
};

// Compares the db/ folders of two application folders (UTF-8 paths) and adds
// to the update folder out one block that turns the first into the second.
// An out that already holds an update keeps its blocks; oldApp must then be
// the collection its last block leads to. Nothing in out changes when the
// result is not ok; the script is written last, so a publish cut short
// leaves the earlier update as it was.
[[nodiscard]] PublishResult publishUpdate(const std::string& oldApp, const std::string& newApp,
                                          const std::string& out, const PublishOptions& options,
                                          EventPump* pump = nullptr);

} // namespace snedar::update
