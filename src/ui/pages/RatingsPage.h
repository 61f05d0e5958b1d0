#pragma once

#include "ui/pages/RecipePage.h"

class ColorMemo;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class Wallpaper;

// "Рейтинги": everybody's pooled ratings.
class RatingsPage : public RecipePage {
    Q_OBJECT
public:
    explicit RatingsPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    Wallpaper* Wallpaper9 = nullptr;      // button strip
    QToolButton* SpeedButton41 = nullptr; // help
    QSplitter* Splitter13 = nullptr;      // table | recipe
    QSplitter* Splitter21 = nullptr;      // recipe over comment
    ColorMemo* ColorMemo1 = nullptr;
    QPlainTextEdit* Comm6 = nullptr;
};
