#pragma once

#include <QWidget>

class ColorMemo;
class QPlainTextEdit;
class QSplitter;
class TForm1;
class Wallpaper;

// "Печать": the print list.
class PrintPage : public QWidget {
    Q_OBJECT
public:
    explicit PrintPage(TForm1& form, QWidget* parent = nullptr);

    // Start-up, step 4: the print list starts empty.
    void clearPrintList();

    Wallpaper* Wallpaper8 = nullptr;  // button strip
    QSplitter* Splitter18 = nullptr;  // recipe over comment
    ColorMemo* Memo12 = nullptr;      // plain recipe view
    QPlainTextEdit* Comm5 = nullptr;
    ColorMemo* tempprint = nullptr;   // hidden work buffer of printing

private:
    TForm1& m_form;
};
