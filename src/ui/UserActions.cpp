/*
 * Converts typed text to Windows-1251 and draws the faces that stand for grades. typedLines builds
 * on typedText, so text that cannot be converted is reported once and yields no lines at all.
 * gradeIcon is independent of both and paints its picture without files.
 */
#include "ui/UserActions.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>

#include "common/Cp1251.h"
#include "userdata/Comments.h"

namespace snedar::ui {

std::optional<std::string> typedText(const Platform& platform, const QString& text) {
    auto conv = fromUtf8(text.toStdString());
    if (conv.ok())
        return conv.text;
    platform.message(unencodableMessage(conv));
    return std::nullopt;
}

std::optional<std::vector<std::string>> typedLines(const Platform& platform, const QString& text) {
    auto t = typedText(platform, text);
    if (!t)
        return std::nullopt;
    return textBoxLines(*t);
}

QPixmap gradeIcon(int grade) {
    static const QColor kFace[] = {
        {214, 62, 50}, {236, 132, 44}, {232, 196, 48}, {140, 196, 64}, {46, 160, 72}};
    // The pixmap has 36 by 36 real pixels, but with this ratio the painter works in units from 0
    // to 18.
    const int dpr = 2;
    QPixmap pm(18 * dpr, 18 * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    // Another grade gives a clear icon of the same size, and kFace is not indexed out of range.
    if (grade < 1 || grade > 5)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = kFace[grade - 1];
    p.setPen(QPen(face.darker(150), 1.0));
    p.setBrush(face);
    p.drawEllipse(QRectF(1, 1, 16, 16));
    p.setBrush(QColor(40, 30, 20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(5.2, 5.6, 2.2, 2.6));
    p.drawEllipse(QRectF(10.6, 5.6, 2.2, 2.6));
    // The mouth bends from a frown (1) through a straight line (3) to a grin (5).
    const qreal bend = (grade - 3) * 1.9;
    QPainterPath mouth;
    // Y grows downwards. Grade 5 has a bend of 3.8, which puts the ends at 10.65 and the control
    // point at 15.4, a smile; grade 1 puts them at 12.55 and 7.8.
    mouth.moveTo(5, 11.6 - bend * 0.25);
    mouth.quadTo(9, 11.6 + bend, 13, 11.6 - bend * 0.25);
    p.setPen(QPen(QColor(40, 30, 20), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    return pm;
}

} // namespace snedar::ui
