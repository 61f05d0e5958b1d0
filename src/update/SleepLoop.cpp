/*
 * Sleeps on a condition variable for at most 50 ms per call and then fires the due ticks on the
 * same thread, so that only m_woken is shared with the waking thread and needs the mutex.
 */
#include "update/SleepLoop.h"

namespace snedar::update {

void SleepLoop::wait() {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto until = Clock::now() + std::chrono::milliseconds(50);
        if (m_onTick && m_due < until)
            until = m_due;
        m_cv.wait_until(lock, until, [this] { return m_woken; });
        m_woken = false;
    }
    // Every interval that has passed is one tick, also when the wait ran late.
    while (m_onTick && Clock::now() >= m_due) {
        m_due += m_interval;
        // A copy is called because the handler may call stop(), which would otherwise destroy the
        // function while it runs.
        auto tick = m_onTick;
        tick();
    }
}

void SleepLoop::wake() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
    }
    m_cv.notify_one();
}

void SleepLoop::start(int intervalMs, std::function<void()> onTick) {
    m_interval = std::chrono::milliseconds(intervalMs > 0 ? intervalMs : 1);
    m_due = Clock::now() + m_interval;
    m_onTick = std::move(onTick);
}

void SleepLoop::stop() {
    m_onTick = nullptr;
}

} // namespace snedar::update
