#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>

#include "update/HttpClient.h"

class QEventLoop;

namespace snedar::ui {

// A transfer waits in a local event loop, so the windows, timers and clicks stay live.
class QtTransferWait : public QObject, public update::TransferWait {
    Q_OBJECT
public:
    void wait() override;
    void wake() override;

private:
    std::atomic<bool> m_pending{false};
    QEventLoop* m_loop = nullptr;
};

// The probe's 5-millisecond timer.
class QtTickTimer : public QObject, public update::TickTimer {
    Q_OBJECT
public:
    QtTickTimer();
    void start(int intervalMs, std::function<void()> onTick) override;
    void stop() override;

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

} // namespace snedar::ui
