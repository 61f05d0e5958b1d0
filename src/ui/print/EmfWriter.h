#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

class QPicture;

namespace snedar::ui {

// Replays a page image into an Enhanced Metafile written to path (replacing
// it in one step). pagePixels is the image's own size, sheetMm the size it
// stands for on paper.
bool writeEmfPage(const QString& path, const QPicture& image, QSize pagePixels, QSizeF sheetMm);

} // namespace snedar::ui
