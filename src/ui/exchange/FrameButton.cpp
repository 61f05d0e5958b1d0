/*
 * Draws a button from a strip of three frames and emits activated on a left click or on Space,
 * Return or Enter. updateFrame chooses the frame from the pressed state and the cursor, and
 * repaints only when it changes.
 */
#include "ui/exchange/FrameButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

FrameButton::FrameButton(const QPixmap& strip, bool back, QWidget* parent) : QWidget(parent), m_back(back) {
    // A strip 120 wide gives frames of 40. With a null strip the button is 40 by 40 and its frames
    // stay empty.
    const int w = strip.isNull() ? 40 : strip.width() / 3;
    const int h = strip.isNull() ? 40 : strip.height();
    for (int i = 0; i < 3 && !strip.isNull(); ++i)
        m_frames[i] = strip.copy(i * w, 0, w, h);
    setFixedSize(w, h);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    updateFrame();
}

void FrameButton::updateFrame() {
    const bool under = isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    const int look = m_pressed ? 2 : under ? 1 : 0;
    // The back button uses the strip in reverse: idle, under the cursor and pressed are frames 2,
    // 1 and 0 instead of 0, 1 and 2.
    const int f = m_back ? 2 - look : look;
    if (f != m_frame) {
        m_frame = f;
        update();
    }
}

void FrameButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_frames[m_frame].isNull())
        p.drawPixmap(0, 0, m_frames[m_frame]);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void FrameButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        updateFrame();
    }
}

void FrameButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    updateFrame();
    // Letting go outside the button cancels the click.
    if (rect().contains(e->position().toPoint()))
        emit activated();
}

void FrameButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        emit activated();
    else
        QWidget::keyPressEvent(e);
}
