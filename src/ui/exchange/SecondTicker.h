#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

// Ticks once a second for a countdown of the exchange window; tests tick it by hand.
class SecondTicker {
public:
    virtual ~SecondTicker() = default;
    virtual void start(std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
};

class QtSecondTicker final : public SecondTicker {
public:
    QtSecondTicker();
    void start(std::function<void()> tick) override;
    void stop() override { m_timer.stop(); }
    bool running() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_tick;
};

std::unique_ptr<SecondTicker> makeQtSecondTicker();
