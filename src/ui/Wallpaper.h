#pragma once

#include <QPixmap>
#include <QWidget>

// A panel painted with a picture: tiled (the button strips and title bars),
// stretched (the editor backgrounds) or shown once at its own size.
class Wallpaper : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Tile, Stretch, Plain };
    explicit Wallpaper(QWidget* parent = nullptr, Mode mode = Mode::Tile);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }
    void setMode(Mode m);
    Mode mode() const { return m_mode; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    Mode m_mode;
};
