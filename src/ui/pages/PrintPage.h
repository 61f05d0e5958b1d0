#pragma once

#include <QWidget>

class ColorMemo;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class Wallpaper;

namespace snedar::ui {
class PageContext;
}

// "Печать": the print list.
class PrintPage : public QWidget {
    Q_OBJECT
public:
    explicit PrintPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // Start-up, with the skins: the print list starts empty.
    void clearPrintList();

    Wallpaper* Wallpaper8 = nullptr;      // button strip
    QToolButton* SpeedButton50 = nullptr; // help
    QSplitter* Splitter18 = nullptr;      // recipe over comment
    ColorMemo* Memo12 = nullptr;          // plain recipe view
    QPlainTextEdit* Comm5 = nullptr;
    ColorMemo* tempprint = nullptr; // hidden work buffer of printing

private:
    snedar::ui::PageContext& m_context;
};
