#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "common/Platform.h"
#include "exchange/FtpClient.h"

namespace snedar {

// How long a sender waits for a recipe's lock and when a lock counts as left
// behind by a sender that died.
struct ServerLockTimes {
    long waitMs = 30000;
    // A lock whose stamp ("MDTM") is this much older than the server's clock is stale.
    long staleSeconds = 180;
    // A lock whose stamp never appears within this time is stale too.
    long unstampedStaleMs = 20000;
    // The time of day (UTC seconds); empty: the system clock.
    std::function<std::time_t()> wallClock;
};

enum class LockEnd {
    Held,
    TimedOut,    // held by another sender for the whole wait
    Unsupported, // the server makes no folders here: sending goes on without the lock
    Failed       // the connection failed; failure says how
};

struct LockResult {
    LockEnd end = LockEnd::Failed;
    FtpResult failure;
};

// The lock of one exchange file (Windows-1251 name): a folder beside it made
// by "MKD", which the server either makes or refuses, so one sender at a time
// holds it. A stamp file inside, written right after, tells its age.
std::string lockFolderName(const std::string& name);
// Lock folders and those being taken over, which no exchange file is.
bool isLockFolderName(const std::string& name);

// Holds at most one lock at a time, in the server's current folder.
class ServerLock {
public:
    ServerLock(FtpClient& ftp, const Platform& platform, ServerLockTimes times);
    ~ServerLock();
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;

    [[nodiscard]] LockResult acquire(const std::string& name);
    // Removes the held lock; a lock that cannot be removed goes stale.
    [[nodiscard]] FtpResult release();

private:
    bool takeOver(const std::string& folder);
    std::time_t wallNow() const;
    // Whether a stamp of that server time is stale by the server's clock.
    bool staleStamp(std::time_t stamped);
    void pause(long ms);

    FtpClient& m_ftp;
    Platform m_platform;
    ServerLockTimes m_times;
    std::optional<std::string> m_held;
    bool m_stamped = false;
    std::optional<std::time_t> m_serverAhead; // the server's clock minus ours, once learnt
    bool m_probeFailed = false;
    unsigned m_seed;
};

} // namespace snedar
