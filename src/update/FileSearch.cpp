/*
 * Walks folder trees for a file name and judges whether a folder holds a complete update. Both
 * forms of run lead to walk, which keeps pending folders on a stack and reports to the caller's
 * event object as it goes. The stop flag is shared by all roots and tested between entries, so an
 * event handler can end the whole search. The remaining functions work without a search object's
 * state.
 */
#include "update/FileSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/TextFile.h"

namespace snedar::update {

void FileSearch::run(const std::string& startFolder, const std::string& fileName, FileSearchEvents& events,
                     EventPump* pump) {
    run(std::vector<SearchRoot>{{startFolder, false, -1}}, fileName, events, pump);
}

void FileSearch::run(const std::vector<SearchRoot>& roots, const std::string& fileName,
                     FileSearchEvents& events, EventPump* pump) {
    // A stop() made before this point is forgotten.
    m_stop = false;
    m_running = true;
    for (const auto& root : roots) {
        if (m_stop)
            break;
        walk(root, fileName, events, pump);
    }
    // Cleared before the last event, so its handler sees running() as false and may start a new
    // search. That event comes after a stop too; stopped() tells the difference.
    m_running = false;
    events.searchFinished();
}

void FileSearch::walk(const SearchRoot& root, const std::string& fileName, FileSearchEvents& events,
                      EventPump* pump) {
    std::string start = root.folder;
    if (start.empty() || start.back() != '/')
        start += '/';
    struct stat rootSt {};
    if (::stat(start.c_str(), &rootSt) != 0)
        return;
    struct Pending {
        std::string folder;
        int depth;
    };
    std::vector<Pending> stack{{start, 0}};
    std::vector<std::string> subfolders;
    while (!stack.empty() && !m_stop) {
        // Moved out of the stack because the pushes below may reallocate it, while at.depth is
        // still needed there.
        Pending at = std::move(stack.back());
        stack.pop_back();
        const std::string& folder = at.folder;
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue; // unreadable: passed over
        struct stat st {};
        if (::fstat(fd, &st) != 0 || (!root.intoMounts && st.st_dev != rootSt.st_dev)) {
            ::close(fd);
            continue; // another file system
        }
        // On success dir owns fd and closedir closes it; only after a failure is it closed here.
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            continue;
        }
        events.folderEntered(folder);
        subfolders.clear();
        while (!m_stop) {
            dirent* e = ::readdir(dir);
            if (!e)
                break;
            const char* n = e->d_name;
            if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
                continue;
            unsigned char type = e->d_type;
            if (m_statEveryEntry)
                type = DT_UNKNOWN;
            if (type == DT_UNKNOWN) {
                struct stat es {};
                if (::fstatat(::dirfd(dir), n, &es, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                // Whatever is neither a folder nor a regular file becomes DT_LNK, which no branch
                // below takes.
                type = S_ISDIR(es.st_mode) ? DT_DIR : S_ISREG(es.st_mode) ? DT_REG : DT_LNK;
            }
            if (type == DT_DIR) {
                // With maxDepth 1, the root at depth 0 adds its subfolders, and these, at depth 1,
                // add none.
                if (root.maxDepth < 0 || at.depth < root.maxDepth)
                    subfolders.emplace_back(folder).append(n).push_back('/');
            } else if (type == DT_REG && ::strcasecmp(n, fileName.c_str()) == 0) {
                events.fileFound(folder, n);
            }
            if (pump)
                pump->processEvents();
        }
        ::closedir(dir);
        // Pushed in reverse, so they are taken in the order listed.
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
            stack.push_back({std::move(*it), at.depth + 1});
    }
}

// Climbs until the parent is on another device. With a disk mounted at /mnt/d, the path /mnt/d/a/b
// gives "/mnt/d/"; a path that stat cannot examine gives "/".
std::string FileSearch::fileSystemRoot(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0)
        return "/";
    for (;;) {
        auto slash = p.rfind('/');
        std::string parent = slash == 0 || slash == std::string::npos ? "/" : p.substr(0, slash);
        struct stat ps {};
        if (::stat(parent.c_str(), &ps) != 0 || ps.st_dev != st.st_dev)
            return p + "/";
        if (parent == "/")
            return "/";
        p = parent;
    }
}

// Limits count from the root: /media/USER/LABEL is at depth 2, which leaves three more levels on
// that disk.
std::vector<SearchRoot> removableMediaRoots() {
    // /media/LABEL or /media/USER/LABEL (udisks), /run/media/USER/LABEL, /mnt/...;
    // an update sits at most a few folders down on its disk.
    return {{"/media", true, 5}, {"/run/media", true, 6}, {"/mnt", true, 5}};
}

bool isCompleteUpdateFolder(const std::string& folder) {
    std::string dir = folder;
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    const auto script = readLines(findIgnoringCase(dir, "index.db"));
    if (!script)
        return false;
    std::size_t named = 0;
    for (const auto& line : *script) {
        if (line.size() < 2 || (line[0] != '$' && line[0] != '@' && line[0] != '^'))
            continue;
        const std::string name = line.substr(1);
        // One such name rejects the whole folder, not just its line.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
            name == "..")
            return false;
        struct stat st {};
        // Script names are Windows-1251, but the lookup on disk goes by UTF-8.
        const std::string path = findIgnoringCase(dir, toUtf8(name));
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        ++named;
    }
    // A script that names no files does not make an update.
    return named > 0;
}

} // namespace snedar::update
