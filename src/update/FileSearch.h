#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar::update {

// What the search reports. Folders are UTF-8 paths ending in "/".
class FileSearchEvents {
public:
    virtual ~FileSearchEvents() = default;
    virtual void folderEntered(const std::string& folder) { (void)folder; }
    virtual void fileFound(const std::string& folder, const std::string& name) { (void)folder, (void)name; }
    virtual void searchFinished() {}
};

// A depth-first search for a file name ignoring letter case: each folder is
// reported, then its matching files, then its subfolders in the order the file
// system lists them. It stays on the file system of the start folder, follows
// no symbolic links and passes over folders it cannot read.
struct SearchRoot {
    std::string folder;      // UTF-8
    bool intoMounts = false; // also into file systems mounted below it (removable media)
    int maxDepth = -1;       // folders below it searched at most; -1: no limit
};

class FileSearch {
public:
    void run(const std::string& startFolder, const std::string& fileName, FileSearchEvents& events,
             EventPump* pump);
    // The roots one after another, as one search: one finish at the end, and
    // a stop ends them all. A root that does not exist is passed over.
    void run(const std::vector<SearchRoot>& roots, const std::string& fileName, FileSearchEvents& events,
             EventPump* pump);
    // Any moment, also from an event; the search ends at the next entry.
    void stop() { m_stop = true; }
    bool stopped() const { return m_stop; }
    bool running() const { return m_running; }
    // Asks the type of every entry, as file systems whose listings carry no
    // types make it do; the tests walk that way too.
    void statEveryEntry(bool on) { m_statEveryEntry = on; }

    // The top folder of the file system that holds path.
    static std::string fileSystemRoot(const std::string& path);

private:
    void walk(const SearchRoot& root, const std::string& fileName, FileSearchEvents& events, EventPump* pump);

    std::atomic<bool> m_stop{false};
    bool m_running = false;
    bool m_statEveryEntry = false;
};

// Where removable media are mounted, searched first for an update.
std::vector<SearchRoot> removableMediaRoots();

// Whether folder (UTF-8) holds an update: its index.db (any letter case)
// names files with "$", "@" and "^" commands, and every one of them is in the
// folder, letter case ignored.
bool isCompleteUpdateFolder(const std::string& folder);

} // namespace snedar::update
