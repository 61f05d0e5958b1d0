#include "update/FileSearch.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace snedar::update {

void FileSearch::run(const std::string& startFolder, const std::string& fileName, FileSearchEvents& events,
                     EventPump* pump) {
    m_stop = false;
    m_running = true;
    std::string start = startFolder;
    if (start.empty() || start.back() != '/')
        start += '/';
    struct stat rootSt {};
    const bool haveRoot = ::stat(start.c_str(), &rootSt) == 0;
    std::vector<std::string> stack;
    if (haveRoot)
        stack.push_back(start);
    std::vector<std::string> subfolders;
    while (!stack.empty() && !m_stop) {
        std::string folder = std::move(stack.back());
        stack.pop_back();
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue; // unreadable: passed over
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_dev != rootSt.st_dev) {
            ::close(fd);
            continue; // another file system
        }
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
                type = S_ISDIR(es.st_mode) ? DT_DIR : S_ISREG(es.st_mode) ? DT_REG : DT_LNK;
            }
            if (type == DT_DIR) {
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
            stack.push_back(std::move(*it));
    }
    m_running = false;
    events.searchFinished();
}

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

} // namespace snedar::update
