#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar {

struct FtpLogin {
    std::string host; // Windows-1251 as the server list holds it
    int port = 21;
    std::string user;     // sent as the list's Windows-1251 bytes
    std::string password; // likewise; never logged or shown
    long timeoutMs = 5000;
};

enum class FtpFault {
    None,
    Reply,
    InvalidHost,
    ConnectionFailed,
    TimedOut,
    TooLarge,
    ConnectionLost,
    Cancelled,
    Other
};

struct FtpResult {
    bool ok = false;
    long code = 0; // the server's last reply status, 0 when none came
    FtpFault fault = FtpFault::None;
    std::string error; // Windows-1251, for the user; carries no credentials
    std::string reply; // the server's last reply line, such as "213 20240201120000"
};

// Events of a connection, delivered on the calling thread while it waits.
class FtpListener {
public:
    virtual ~FtpListener() = default;
    virtual void hostResolved() {}
};

// One control connection to a ratings server. Every call blocks the caller,
// which keeps window messages flowing while the transfer runs elsewhere.
// Names are raw bytes on the wire. Transfers switch the server to the mode
// they need (ASCII for the listing, image for files) when it is in another.
class FtpClient {
public:
    virtual ~FtpClient() = default;
    virtual FtpResult connect(const FtpLogin& login) = 0;
    // A raw command line such as "CDUP" or "TYPE I".
    FtpResult command(const std::string& line) { return commands({line}); }
    // Raw commands sent in turn, stopping at the first refused ("RNFR" then "RNTO").
    virtual FtpResult commands(const std::vector<std::string>& lines) = 0;
    virtual FtpResult changeFolder(const std::string& name) = 0;
    // "NLST": one entry per line, as the server sent them.
    virtual FtpResult nameList(std::vector<std::string>& lines) = 0;
    // "RETR": a file larger than maxBytes fails with TooLarge.
    virtual FtpResult download(const std::string& remote, std::string& bytes, std::size_t maxBytes) = 0;
    // "STOR", replacing the remote file.
    virtual FtpResult upload(const std::string& remote, const std::string& bytes) = 0;
    virtual void disconnect() = 0;
    // From any thread: the running and every later call fail with Cancelled.
    virtual void cancel() = 0;
};

// The client over libcurl; platform.pump runs while a call waits.
std::unique_ptr<FtpClient> makeCurlFtpClient(const Platform& platform, FtpListener* listener = nullptr);

} // namespace snedar
