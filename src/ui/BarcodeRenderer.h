#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace snedar::ui {

// The size of the barcode on the page "Штрих-коды".
inline constexpr int kBarcodeWidth = 223;
inline constexpr int kBarcodeHeight = 104;

// Draws the UPC-A symbol of code (decimal digits) into area: black bars on
// silver, tall guard bars, the digits under the bars. Shared by the page and
// snedar-cli, so the picture a decoder reads is the one the user sees.
void drawUpca(QPainter& painter, const QRect& area, const QString& code);

// The same drawing as a picture of the given size.
QImage renderUpca(const QString& code, int width = kBarcodeWidth, int height = kBarcodeHeight);

} // namespace snedar::ui
