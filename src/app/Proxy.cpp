/*
 * Reads host, port and flag from the first three lines of proxy.inf.
 */
#include "app/Proxy.h"

#include "common/LineReader.h"

namespace snedar::app {

bool readProxyFile(const std::string& appFolder, ProxySettings& proxy) {
    LineReader r(appFolder + "/proxy.inf", 4096);
    if (!r.isOpen()) {
        proxy.host.clear();
        proxy.port.clear();
        return false;
    }
    // Lines missing at the end read as empty.
    std::string line;
    proxy.host = r.next(line) ? line : std::string();
    proxy.port = r.next(line) ? line : std::string();
    // Any third line other than "1", or none at all, turns the flag off.
    proxy.use = r.next(line) && line == "1";
    return true;
}

} // namespace snedar::app
