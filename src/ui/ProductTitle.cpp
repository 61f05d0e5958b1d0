#include "ui/ProductTitle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace snedar::ui {

ProductTitle::ProductTitle(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ProductTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    QFont f(QStringLiteral("DejaVu Serif"));
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, f, m_text);
    const QRectF natural = path.boundingRect();
    // Fit the lettering into the widget, keeping its proportions.
    const qreal scale = std::min((width() - 16) / natural.width(), (height() - 12) / natural.height());
    QTransform t;
    t.translate(width() / 2.0, height() / 2.0);
    t.scale(scale, scale);
    t.translate(-natural.center().x(), -natural.center().y());
    const QPainterPath letters = t.map(path);
    const QRectF box = letters.boundingRect();

    // A soft shadow: the letters a little down and right, in several fading passes.
    for (int i = 4; i >= 1; --i) {
        p.fillPath(letters.translated(i * 1.2, i * 1.4), QColor(60, 30, 0, 28));
    }

    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0.0, QColor(0xFF, 0xF1, 0xB0));
    fill.setColorAt(0.45, QColor(0xF0, 0xA8, 0x30));
    fill.setColorAt(0.55, QColor(0xD8, 0x80, 0x18));
    fill.setColorAt(1.0, QColor(0x8A, 0x3C, 0x08));
    p.fillPath(letters, fill);

    QPen outline(QColor(0x4A, 0x20, 0x04));
    outline.setWidthF(std::max(1.2, 2.2 * scale));
    outline.setJoinStyle(Qt::RoundJoin);
    p.strokePath(letters, outline);

    // A thin light edge inside the outline, as on embossed lettering.
    QPen shine(QColor(255, 255, 230, 150));
    shine.setWidthF(std::max(0.6, 0.9 * scale));
    p.strokePath(letters.translated(-0.8 * scale, -0.8 * scale), shine);
}

} // namespace snedar::ui
