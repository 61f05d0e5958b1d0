#pragma once

#include <string>

namespace snedar::app {

// The three values of proxy.inf: host and port as typed (Windows-1251), the flag.
struct ProxySettings {
    std::string host;
    std::string port;
    bool use = false;
};

// Reads appFolder/proxy.inf into proxy. A file that cannot be opened empties
// host and port and leaves the flag as it was. False then.
[[nodiscard]] bool readProxyFile(const std::string& appFolder, ProxySettings& proxy);

} // namespace snedar::app
