#include "common/AtomicWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/TextFile.h"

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

std::string nameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr std::size_t kNameKept = 200;    // of the target's name in a temporary name
constexpr std::size_t kSuffixLength = 10; // random characters after it
const char kTempEnd[] = ".tmp ";

} // namespace

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
                                      : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

int createTempBeside(const std::string& target, unsigned mode, std::string& tempOut) {
    static thread_local std::mt19937_64 gen{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    const std::string folder = folderOf(target);
    // A name starting with a dot and ending with a blank is no recipe's comment
    // and no data file: nothing that lists a folder takes it for one.
    std::string name = nameOf(target);
    if (name.size() > kNameKept)
        name.resize(kNameKept);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        std::uint64_t r = gen();
        for (std::size_t i = 0; i < kSuffixLength; ++i, r /= 36)
            suffix += kDigits[r % 36];
        tempOut = folder + "/." + name + "." + suffix + kTempEnd;
        int fd = ::open(tempOut.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

WriteResult atomicWriteBytes(const std::string& path, const std::string& bytes) {
    return atomicWriteWith(path, [&bytes](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
}

long readSome(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR)
            return static_cast<long>(n);
    }
}

bool writeAllBytes(int fd, std::string_view bytes) {
    return writeAll(fd, bytes.data(), bytes.size());
}

WriteResult atomicWriteWith(const std::string& path, const std::function<bool(int fd)>& write) {
    // Keep the permissions of the file being replaced.
    mode_t mode = 0644;
    struct stat st {};
    // A symbolic link at path is replaced by the new file, never written through.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        if (!S_ISREG(st.st_mode))
            return {false, "not a regular file: " + path};
        mode = st.st_mode & 07777;
        // A read-only file stays as it is: replacing it would defeat the user's choice.
        // (root passes access(), so the mode bits are asked as well).
        if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)
            return {false, "read-only: " + path};
    }
    std::string tmp;
    int fd = createTempBeside(path, mode, tmp);
    if (fd < 0)
        return {false, "cannot create a temporary file beside " + path + ": " + std::strerror(errno)};
    // The umask may have narrowed the mode at creation.
    bool ok = ::fchmod(fd, mode) == 0 && write(fd) && ::fsync(fd) == 0;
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

WriteResult atomicWriteLines(const std::string& path, const std::vector<std::string>& lines) {
    return atomicWriteBytes(path, joinLines(lines));
}

std::string lockFilePath(const std::string& path) {
    return path + ".lock";
}

FileLock::FileLock(const std::string& path) {
    m_fd = ::open(lockFilePath(path).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return;
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

FileLock::~FileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing the last descriptor releases the lock
}

void removeStaleTemps(const std::string& folder, const std::string& name) {
    std::string prefix = "." + name.substr(0, kNameKept) + (name.empty() ? "" : ".");
    const std::string end = kTempEnd;
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return;
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        const bool shaped = name.empty() ? n.size() >= prefix.size() + kSuffixLength + 1 + end.size()
                                         : n.size() == prefix.size() + kSuffixLength + end.size();
        if (shaped && n.compare(0, prefix.size(), prefix) == 0 &&
            n.compare(n.size() - end.size(), end.size(), end) == 0)
            stale.push_back(n);
    }
    ::closedir(d);
    for (const auto& n : stale)
        ::unlink((folder + "/" + n).c_str());
}

} // namespace snedar
