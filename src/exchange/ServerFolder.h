#pragma once

#include <optional>
#include <string>

#include "common/Platform.h"

namespace snedar {

// The folders of one ratings server under <app>/server/<name> (UTF-8 paths).
struct HostFolder {
    std::string root;
    std::string inbound() const { return root + "/inbound"; }
    std::string outbound() const { return root + "/outbound"; }
    std::string oldbound() const { return root + "/oldbound"; }
};

// Makes sure the folder of the server named (Windows-1251) exists with its
// inbound, outbound and oldbound. A name that is not a plain file name, or a
// folder that cannot be created, is reported and gives nothing.
std::optional<HostFolder> CheckHostFolder(const std::string& appFolder, const std::string& serverName,
                                          const Platform& platform);

// One exchange at a time per installation (the program and snedar-cli may
// both run): held for the length of a receiving or a sending.
class ExchangeLock {
public:
    explicit ExchangeLock(const std::string& appFolder);
    ~ExchangeLock();
    ExchangeLock(const ExchangeLock&) = delete;
    ExchangeLock& operator=(const ExchangeLock&) = delete;
    bool held() const { return m_fd >= 0; }
    // Another exchange holds it (a folder that cannot be opened is not busy:
    // the step then reports the folder itself).
    bool busy() const { return m_busy; }

private:
    int m_fd = -1;
    bool m_busy = false;
};

} // namespace snedar
