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
    // The message box speaks Windows-1251 too, so the characters are named by their codes.
    QStringList found;
    int line = 1;
    for (char32_t c : text.toUcs4()) {
        if (c == U'\n') {
            ++line;
            continue;
        }
        const QString one = QString::fromUcs4(&c, 1);
        if (fromUtf8(one.toStdString()).ok())
            continue;
        const QString code = QString("U+%1").arg(static_cast<uint>(c), 4, 16, QChar('0')).toUpper();
        const QString where = QString::fromUtf8("%1 в строке %2").arg(code).arg(line);
        if (!std::any_of(found.begin(), found.end(),
                         [&](const QString& f) { return f.startsWith(code + ' '); }))
            found << where;
    }
    const std::string message =
        cp1251("Этот текст нельзя сохранить: в нём есть знаки, которых нет в кодировке "
               "Windows-1251, в которой программа хранит свои файлы (") +
        cp1251(found.join(", ").toStdString()) + cp1251(").\r\nУберите или замените их и сохраните снова.");
    platform.message(message);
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
    const int dpr = 2;
    QPixmap pm(18 * dpr, 18 * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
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
    mouth.moveTo(5, 11.6 - bend * 0.25);
    mouth.quadTo(9, 11.6 + bend, 13, 11.6 - bend * 0.25);
    p.setPen(QPen(QColor(40, 30, 20), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    return pm;
}

} // namespace snedar::ui
