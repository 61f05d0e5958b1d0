#pragma once

#include <QColor>

class ColorMemo;

namespace snedar::ui {

// The about views: coloured letters on the window face, no border, a vertical scroll bar.
void styleAboutText(ColorMemo* view, const QColor& letters);

} // namespace snedar::ui
