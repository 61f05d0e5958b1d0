#include "common/AtomicWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace snedar {
namespace {

bool writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

} // namespace

WriteResult atomicWriteBytes(const std::string& path, const std::string& bytes, const std::string& tempPath) {
    const std::string tmp = tempPath.empty() ? path + ".tmp" : tempPath;
    // Keep the permissions of the file being replaced.
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
        // A read-only file stays as it is: replacing it would defeat the user's choice.
        // (root passes access(), so the mode bits are asked as well).
        if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)
            return {false, "read-only: " + path};
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return {false, "cannot create " + tmp + ": " + std::strerror(errno)};
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return {false, "cannot write " + tmp + ": " + std::strerror(err)};
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return {false, "cannot rename over " + path + ": " + std::strerror(err)};
    }
    int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {true, {}};
}

WriteResult atomicWriteLines(const std::string& path, const std::vector<std::string>& lines,
                             const std::string& tempPath) {
    std::string bytes;
    std::size_t total = 0;
    for (const auto& l : lines)
        total += l.size() + 2;
    bytes.reserve(total);
    for (const auto& l : lines) {
        bytes += l;
        bytes += "\r\n";
    }
    return atomicWriteBytes(path, bytes, tempPath);
}

} // namespace snedar
