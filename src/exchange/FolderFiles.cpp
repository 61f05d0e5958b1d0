/*
 * Lists a folder in a fixed order and swaps one file's content in a single rename. Each listed
 * name is kept in two forms, the UTF-8 bytes for building paths and the Windows-1251 text for
 * sorting and for the data. The two functions share no state and report failure through their
 * results.
 */
#include "exchange/FolderFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/UpperCase.h"

namespace snedar {

std::vector<FolderFile> listFolderFiles(const std::string& folder, bool* readable) {
    std::vector<FolderFile> files;
    DIR* dir = ::opendir(folder.c_str());
    if (readable)
        *readable = dir != nullptr;
    if (!dir)
        return files;
    std::vector<std::string> keys;
    const int dfd = ::dirfd(dir);
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        bool regular = e->d_type == DT_REG;
        // Some file systems give no type here, and a link gives only its own, so fstatat follows
        // it: a link to a plain file is listed, a dangling one is not.
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st;
            regular = ::fstatat(dfd, e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        if (!regular)
            continue;
        auto conv = fromUtf8(e->d_name);
        if (!conv.ok())
            continue;
        files.push_back({e->d_name, std::move(conv.text)});
    }
    ::closedir(dir);
    std::vector<std::size_t> order(files.size());
    keys.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        order[i] = i;
        keys.push_back(ansiUpper(files[i].cp1251));
    }
    // Names equal but for letter case fall back to their raw bytes, so the order does not depend
    // on how readdir returned them.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : files[a].cp1251 < files[b].cp1251;
    });
    std::vector<FolderFile> sorted;
    sorted.reserve(files.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(files[i]));
    return sorted;
}

bool replaceFileQuickly(const std::string& folder, const std::string& utf8Name, const std::string& bytes) {
    const std::string target = folder + "/" + utf8Name;
    std::string temp;
    const int fd = createTempBeside(target, 0644, temp);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Both calls stand left of ok so that they run even after a failed write. A failing close
    // counts too, since it can report a late write error.
    ok = ::fchmod(fd, 0644) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

} // namespace snedar
