#pragma once

#include <QPixmap>

namespace snedar::ui {

// The catalog's picture list: 0 book, 1 open book, 10 open folder, 12 folder
// of a sub-section, 13 folder of a section, 14 open sub-section folder,
// 17 visited book (a trace), 18 marked book. Other numbers give an empty picture.
QPixmap ImageList2(int number);

inline constexpr int kCatalogPictureSize = 16;

} // namespace snedar::ui
