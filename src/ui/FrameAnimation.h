#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVector>

// A small looping animation (the role of TAnimated): the frames are cut side
// by side from one strip picture and shown one after the other.
class FrameAnimation : public QLabel {
    Q_OBJECT
public:
    FrameAnimation(QWidget* parent, const QPixmap& strip, int count, int intervalMs);

    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }
    int frame() const { return m_frame; }
    int frameCount() const { return static_cast<int>(m_frames.size()); }

private:
    void showFrame(int i);

    QVector<QPixmap> m_frames;
    QTimer m_timer;
    int m_frame = 0;
};
