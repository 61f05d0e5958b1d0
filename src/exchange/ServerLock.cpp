#include "exchange/ServerLock.h"

#include <chrono>
#include <ctime>
#include <random>
#include <thread>

#include <unistd.h>

namespace snedar {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kStamp = "/owner";
// The lock folder was gone this many times in a row after "MKD" was refused:
// the server refuses to make folders, not because one is there.
constexpr int kAbsentLimit = 5;

long msSince(Clock::time_point t) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

// "213 YYYYMMDDHHMMSS[.fff]", UTC.
std::optional<std::time_t> mdtmTime(const std::string& reply) {
    if (reply.size() < 18 || reply.compare(0, 4, "213 ") != 0)
        return std::nullopt;
    for (std::size_t i = 4; i < 18; ++i) {
        if (reply[i] < '0' || reply[i] > '9')
            return std::nullopt;
    }
    auto num = [&](std::size_t at, std::size_t len) { return std::stoi(reply.substr(at, len)); };
    std::tm tm{};
    tm.tm_year = num(4, 4) - 1900;
    tm.tm_mon = num(8, 2) - 1;
    tm.tm_mday = num(10, 2);
    tm.tm_hour = num(12, 2);
    tm.tm_min = num(14, 2);
    tm.tm_sec = num(16, 2);
    return timegm(&tm);
}

} // namespace

std::string lockFolderName(const std::string& name) {
    return "." + name + ".lock";
}

bool isLockFolderName(const std::string& name) {
    return name.size() > 1 && name[0] == '.' && name.find(".lock", 1) != std::string::npos;
}

ServerLock::ServerLock(FtpClient& ftp, const Platform& platform, ServerLockTimes times)
    : m_ftp(ftp), m_platform(platform), m_times(times),
      m_seed(static_cast<unsigned>(getpid()) ^
             static_cast<unsigned>(Clock::now().time_since_epoch().count())) {}

ServerLock::~ServerLock() {
    if (m_held)
        (void)release();
}

LockResult ServerLock::acquire(const std::string& name) {
    if (m_held)
        (void)release();
    const std::string folder = lockFolderName(name);
    const auto start = Clock::now();
    Clock::time_point unstampedSince{};
    bool unstamped = false;
    int absent = 0;
    for (;;) {
        FtpResult r = m_ftp.command("MKD " + folder);
        if (r.ok) {
            m_held = folder;
            const std::string stamp = "snedar\r\n" + std::to_string(getpid()) + "\r\n" +
                                      std::to_string(static_cast<long long>(wallNow())) + "\r\n";
            // Without its stamp the lock still holds; others then judge it by how long it stays.
            m_stamped = m_ftp.upload(folder + kStamp, stamp).ok;
            return {LockEnd::Held, {}};
        }
        if (r.fault != FtpFault::Reply)
            return {LockEnd::Failed, r};

        bool wait = true;
        FtpResult m = m_ftp.command("MDTM " + folder + kStamp);
        if (m.ok) {
            absent = 0;
            unstamped = false;
            const auto stamped = mdtmTime(m.reply);
            if (stamped && staleStamp(*stamped) && takeOver(folder))
                wait = false;
        } else if (m.fault != FtpFault::Reply) {
            return {LockEnd::Failed, m};
        } else {
            FtpResult in = m_ftp.command("CWD " + folder);
            if (in.ok) {
                FtpResult out = m_ftp.command("CDUP");
                if (!out.ok)
                    return {LockEnd::Failed, out};
                absent = 0;
                if (!unstamped) {
                    unstamped = true;
                    unstampedSince = Clock::now();
                } else if (msSince(unstampedSince) >= m_times.unstampedStaleMs && takeOver(folder))
                    wait = false;
            } else if (in.fault != FtpFault::Reply) {
                return {LockEnd::Failed, in};
            } else {
                // Released just now, or the server would not make it.
                if (++absent >= kAbsentLimit)
                    return {LockEnd::Unsupported, r};
                wait = false;
            }
        }
        if (msSince(start) >= m_times.waitMs)
            return {LockEnd::TimedOut, {}};
        if (wait)
            pause(5 + static_cast<long>(std::minstd_rand(m_seed++)() % 26));
    }
}

FtpResult ServerLock::release() {
    if (!m_held)
        return {true, 0, FtpFault::None, {}, {}};
    const std::string folder = *m_held;
    m_held.reset();
    if (m_stamped) {
        FtpResult d = m_ftp.command("DELE " + folder + kStamp);
        if (!d.ok)
            return d;
    }
    return m_ftp.command("RMD " + folder);
}

bool ServerLock::takeOver(const std::string& folder) {
    // Renamed first: of several senders that found it stale, one wins, and
    // none removes the lock another has just made.
    const std::string aside = folder + "-stale-" + std::to_string(getpid()) + "-" +
                              std::to_string(std::minstd_rand(m_seed++)() % 100000);
    if (!m_ftp.commands({"RNFR " + folder, "RNTO " + aside}).ok)
        return false;
    (void)m_ftp.command("DELE " + aside + kStamp);
    (void)m_ftp.command("RMD " + aside);
    return true;
}

std::time_t ServerLock::wallNow() const {
    return m_times.wallClock ? m_times.wallClock() : std::time(nullptr);
}

bool ServerLock::staleStamp(std::time_t stamped) {
    if (!m_serverAhead && !m_probeFailed) {
        // The server's own clock decides, so that a sender whose clock runs
        // ahead breaks no lock in use, and one behind still sees a stale one.
        // Learnt once, from the time the server gives a file written just now.
        const std::string probe = ".clock-" + std::to_string(getpid()) + "-" +
                                  std::to_string(std::minstd_rand(m_seed++)() % 100000) + ".lock";
        const std::time_t before = wallNow();
        std::optional<std::time_t> serverNow;
        if (m_ftp.upload(probe, "\r\n").ok) {
            FtpResult m = m_ftp.command("MDTM " + probe);
            (void)m_ftp.command("DELE " + probe);
            if (m.ok)
                serverNow = mdtmTime(m.reply);
        }
        if (serverNow)
            m_serverAhead = *serverNow - before;
        else
            m_probeFailed = true;
    }
    return wallNow() + m_serverAhead.value_or(0) - stamped >= m_times.staleSeconds;
}

void ServerLock::pause(long ms) {
    // In short slices, so the windows keep painting while a sender waits.
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
        m_platform.pumpEvents();
        std::this_thread::sleep_for(
            std::min<Clock::duration>(std::chrono::milliseconds(8), until - Clock::now()));
    }
}

} // namespace snedar
