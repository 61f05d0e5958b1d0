#pragma once

#include <QPixmap>
#include <QWidget>

// A button drawn from a strip of three frames: 0 normal, 1 under the mouse,
// 2 pressed; a back button shows them the other way round. The window's
// 100 ms timer calls updateFrame(); releasing the mouse on it, or Space or
// Enter while it has the focus, performs its action.
class FrameButton : public QWidget {
    Q_OBJECT
public:
    FrameButton(const QPixmap& strip, bool back, QWidget* parent = nullptr);
    void updateFrame();
    int frame() const { return m_frame; }

signals:
    void activated();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPixmap m_frames[3];
    bool m_back;
    bool m_pressed = false;
    int m_frame = 0;
};
