/*
 * Paints a panel with a pixmap in one of three modes and asks for a repaint when the picture or
 * the mode changes. Without a picture the panel is filled with the palette's window colour.
 */
#include "ui/Wallpaper.h"

#include <QPainter>

Wallpaper::Wallpaper(QWidget* parent, Mode mode) : QWidget(parent), m_mode(mode) {
    setAttribute(Qt::WA_StyledBackground, false);
    setAutoFillBackground(false);
}

void Wallpaper::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void Wallpaper::setMode(Mode m) {
    m_mode = m;
    update();
}

void Wallpaper::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_picture.isNull()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    switch (m_mode) {
    case Mode::Tile:
        p.drawTiledPixmap(rect(), m_picture);
        break;
    case Mode::Stretch:
        p.drawPixmap(rect(), m_picture);
        break;
    case Mode::Plain:
        // The picture may be smaller than the panel, so the ground around it is filled first.
        p.fillRect(rect(), palette().window());
        p.drawPixmap(0, 0, m_picture);
        break;
    }
}
