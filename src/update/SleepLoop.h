#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "update/HttpClient.h"

namespace snedar::update {

// The waiting of a program without windows: the issuing thread sleeps until
// the transfer wakes it, firing the tick timer when it is due.
class SleepLoop : public TransferWait, public TickTimer {
public:
    void wait() override;
    void wake() override;
    void start(int intervalMs, std::function<void()> onTick) override;
    void stop() override;

private:
    using Clock = std::chrono::steady_clock;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_woken = false;
    std::function<void()> m_onTick;
    std::chrono::milliseconds m_interval{0};
    Clock::time_point m_due;
};

} // namespace snedar::update
