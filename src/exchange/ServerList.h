#pragma once

#include <string>
#include <vector>

namespace snedar {

// One record of db/server_r.inf (Windows-1251). The password is decoded and
// must never reach a screen, a log or a file.
struct RatingServer {
    std::string name;
    std::string country;
    std::string comment;
    std::string user;
    std::string password;
};

struct ServerList {
    bool found = false;             // the file could be read
    std::vector<RatingServer> rows; // at least one row; one empty row when nothing was read
};

std::string serverListPath(const std::string& appFolder);

// Records of five lines in file order; a record cut short gets empty fields.
ServerList LoadSlist(const std::string& appFolder);

// A server name is a host, or "host:port" for a server on another port.
struct HostPort {
    std::string host;
    int port = 21;
};
HostPort splitHostPort(const std::string& serverName);

} // namespace snedar
