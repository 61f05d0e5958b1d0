/*
 * Prepares the local folders of a ratings server, and keeps two exchanges of one installation from
 * running together through a lock on the parent folder they share.
 */
#include "exchange/ServerFolder.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/Cp1251.h"
#include "common/FileLookup.h"

namespace fs = std::filesystem;

namespace snedar {

std::optional<HostFolder> CheckHostFolder(const std::string& appFolder, const std::string& serverName,
                                          const Platform& platform) {
    if (!isSafeFileName(serverName)) {
        platform.message(cp1251("Недопустимое имя сервера: \"") + serverName + "\"");
        return std::nullopt;
    }
    HostFolder f{appFolder + "/server/" + toUtf8(serverName)};
    std::error_code ec;
    if (!fs::is_directory(f.root, ec)) {
        fs::create_directories(f.root, ec);
        // The folder is tested again instead of the call's result, which is also false when
        // another process has just made it.
        if (!fs::is_directory(f.root, ec)) {
            // Only this exchange ends: the rest of the program has nothing to do with it.
            platform.message(cp1251("Не могу создать папку: ") + fromUtf8(appFolder).text + "/server/" +
                             serverName);
            return std::nullopt;
        }
    }
    // Failures here surface when a step needs the folder.
    for (const auto& sub : {f.inbound(), f.outbound(), f.oldbound()})
        fs::create_directory(sub, ec);
    return f;
}

ExchangeLock::ExchangeLock(const std::string& appFolder) {
    const std::string dir = appFolder + "/server";
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The lock sits on the folder itself, so no lock file is left behind; O_CLOEXEC keeps a
    // program started meanwhile from holding it on.
    m_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        m_busy = errno == EWOULDBLOCK;
        ::close(m_fd);
        m_fd = -1;
    }
}

ExchangeLock::~ExchangeLock() {
    // Closing drops the lock, as the system also does when the process dies.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace snedar
