/*
 * Paints a UPC-A symbol with its digits into a rectangle, either on a given painter or into a new
 * image. The sizes all derive from the rectangle: the module width first, then the digit size,
 * then the lower ends of the bars. A code that encodeUpca() rejects leaves just the silver
 * background.
 */
#include "ui/BarcodeRenderer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "reference/Upca.h"

namespace snedar::ui {
namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);

QFont digitFont(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(pixelSize);
    return f;
}

} // namespace

void drawUpca(QPainter& p, const QRect& area, const QString& code) {
    p.save();
    p.fillRect(area, kSilver);
    auto symbol = encodeUpca(code.toStdString());
    if (!symbol) {
        p.restore();
        return;
    }
    // Whole pixels per module keep every bar edge sharp for scanners.
    const int module = std::max(1, area.width() / (kUpcaModules + 8));
    // With the 95 modules of UPC-A, width 223 gives 223 / 103 = 2 pixels per module and a margin
    // of (223 - 190) / 2 = 16. The 8 modules added in the division leave room for the outer
    // digits.
    const int left = area.left() + (area.width() - kUpcaModules * module) / 2;
    const int digitSize = std::max(8, std::min(area.height() / 7, module * 7));
    const int sideSize = std::max(7, digitSize * 3 / 4);
    const int top = area.top() + std::max(3, area.height() / 16);
    const int textBottom = area.bottom() - std::max(2, area.height() / 30);
    // At height 104 the digits are 14 pixels high and textBottom is 100, so short bars end at 85
    // and tall ones at 93, reaching halfway down the digit row.
    const int shortBottom = textBottom - digitSize - 1;
    const int tallBottom = textBottom - digitSize / 2;

    for (int m = 0; m < kUpcaModules; ++m) {
        if (!symbol->bars[m])
            continue;
        const int bottom = UpcaSymbol::isTallModule(m) ? tallBottom : shortBottom;
        p.fillRect(QRect(left + m * module, top, module, bottom - top + 1), Qt::black);
    }

    p.setPen(Qt::black);
    p.setFont(digitFont(digitSize));
    const QString digits = QString::fromStdString(symbol->digits);
    auto centredUnder = [&](int digitIndex, int firstModule) {
        QRect r(left + firstModule * module, shortBottom + 1, 7 * module, textBottom - shortBottom);
        p.drawText(r, Qt::AlignHCenter | Qt::AlignBottom, digits.mid(digitIndex, 1));
    };
    for (int i = 1; i <= 5; ++i)
        centredUnder(i, 3 + 7 * i);
    // The right half begins at module 50: 3 for the left guard, 42 for six digits of 7 modules and
    // 5 for the centre guard.
    for (int i = 6; i <= 10; ++i)
        centredUnder(i, 50 + 7 * (i - 6));

    // The number system digit and the check digit stand outside the guards.
    p.setFont(digitFont(sideSize));
    const int gap = std::max(1, module);
    // Both outer boxes end at textBottom like the inner digits, so the smaller side digits share
    // their bottom line.
    const int sideHeight = textBottom - shortBottom + 2;
    p.drawText(QRect(area.left(), textBottom - sideHeight, left - area.left() - gap, sideHeight),
               Qt::AlignRight | Qt::AlignBottom, digits.left(1));
    const int right = left + kUpcaModules * module;
    p.drawText(QRect(right + gap, textBottom - sideHeight, area.right() - right - gap, sideHeight),
               Qt::AlignLeft | Qt::AlignBottom, digits.right(1));
    p.restore();
}

QImage renderUpca(const QString& code, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kSilver);
    QPainter p(&image);
    drawUpca(p, image.rect(), code);
    // Painting ends before the image is handed out, so no painter is still active on it.
    p.end();
    return image;
}

} // namespace snedar::ui
