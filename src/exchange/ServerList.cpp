/*
 * Reads the rating servers from a text file of five-line records and splits a server name into
 * host and port.
 */
#include "exchange/ServerList.h"

#include "common/TextFile.h"
#include "exchange/DecodeField.h"

namespace snedar {

std::string serverListPath(const std::string& appFolder) {
    return appFolder + "/db/server_r.inf";
}

ServerList LoadSlist(const std::string& appFolder) {
    ServerList list;
    auto lines = readLines(serverListPath(appFolder));
    if (lines) {
        list.found = true;
        auto field = [&](std::size_t i) { return i < lines->size() ? (*lines)[i] : std::string(); };
        // Seven lines give two records: the second has a name and a country, and field supplies
        // empty strings for the rest.
        for (std::size_t i = 0; i < lines->size(); i += 5)
            list.rows.push_back(
                {field(i), field(i + 1), field(i + 2), field(i + 3), DecodeField(field(i + 4))});
    }
    if (list.rows.empty())
        list.rows.emplace_back();
    return list;
}

HostPort splitHostPort(const std::string& serverName) {
    HostPort hp{serverName, 21};
    const auto colon = serverName.rfind(':');
    // Only a single colon with text on both sides can start a port. A name with several, such as a
    // bare IPv6 address, stays whole on port 21.
    if (colon == std::string::npos || colon == 0 || colon + 1 == serverName.size() ||
        serverName.find(':') != colon)
        return hp;
    int port = 0;
    for (std::size_t i = colon + 1; i < serverName.size(); ++i) {
        const char c = serverName[i];
        // Testing port before adding a digit keeps it at 655359 or less, so a long run of digits
        // cannot overflow.
        if (c < '0' || c > '9' || port > 65535)
            return hp;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535)
        return hp;
    hp.host = serverName.substr(0, colon);
    hp.port = port;
    return hp;
}

} // namespace snedar
