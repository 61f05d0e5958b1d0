/*
 * Lets transfers and probe ticks run on the Qt event loop: wait blocks in a nested loop until wake
 * or 50 milliseconds pass, and the timer repeats a stored callback.
 */
#include "ui/update/QtTransferWait.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace snedar::ui {

void QtTransferWait::wait() {
    if (m_pending.exchange(false)) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QEventLoop* outer = m_loop;
    // Nested waits stack up, so the outer loop is restored afterwards.
    m_loop = &loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    if (!m_pending.load())
        loop.exec();
    m_loop = outer;
    m_pending = false;
}

void QtTransferWait::wake() {
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_loop)
                m_loop->quit();
        },
        Qt::QueuedConnection);
}

QtTickTimer::QtTickTimer() {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_onTick) {
            // A copy runs, because the tick may call stop, which clears m_onTick.
            auto tick = m_onTick;
            tick();
        }
    });
}

void QtTickTimer::start(int intervalMs, std::function<void()> onTick) {
    m_onTick = std::move(onTick);
    m_timer.start(intervalMs);
}

void QtTickTimer::stop() {
    m_timer.stop();
    m_onTick = nullptr;
}

} // namespace snedar::ui
