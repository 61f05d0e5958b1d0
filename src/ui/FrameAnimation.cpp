/*
 * Cuts a strip picture into equal frames and lets a timer step through them in a circle.
 */
#include "ui/FrameAnimation.h"

FrameAnimation::FrameAnimation(QWidget* parent, const QPixmap& strip, int count, int intervalMs)
    : QLabel(parent) {
    // A count of 0 or less becomes 1, which keeps the division valid. Leftover pixels are dropped:
    // 100 wide with 3 frames gives 33 each.
    const int n = count > 0 ? count : 1;
    const int w = strip.width() / n;
    for (int i = 0; i < n && !strip.isNull(); ++i)
        m_frames.push_back(strip.copy(i * w, 0, w, strip.height()));
    if (!m_frames.isEmpty())
        setFixedSize(m_frames.front().size());
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this,
            [this] { showFrame((m_frame + 1) % std::max(1, frameCount())); });
    showFrame(0);
}

void FrameAnimation::start() {
    if (!m_timer.isActive())
        m_timer.start();
}

void FrameAnimation::stop() {
    m_timer.stop();
}

void FrameAnimation::showFrame(int i) {
    m_frame = i;
    if (i < m_frames.size())
        setPixmap(m_frames[i]);
}
