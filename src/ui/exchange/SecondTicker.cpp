/*
 * Backs SecondTicker with a repeating QTimer: a timeout calls the stored function, and a new
 * start() replaces it and restarts the second.
 */
#include "ui/exchange/SecondTicker.h"

QtSecondTicker::QtSecondTicker() {
    m_timer.setInterval(1000);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_tick)
            m_tick();
    });
}

void QtSecondTicker::start(std::function<void()> tick) {
    m_tick = std::move(tick);
    m_timer.start();
}

std::unique_ptr<SecondTicker> makeQtSecondTicker() {
    return std::make_unique<QtSecondTicker>();
}
