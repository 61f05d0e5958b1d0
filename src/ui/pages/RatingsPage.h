#pragma once

#include <QWidget>

class ColorMemo;
class QPlainTextEdit;
class QSplitter;
class TForm1;
class Wallpaper;

// "Рейтинги": everybody's pooled ratings.
class RatingsPage : public QWidget {
    Q_OBJECT
public:
    explicit RatingsPage(TForm1& form, QWidget* parent = nullptr);

    // Start-up: step 2 lays the page out; step 13 reads the statistics.
    void Splitter13Moved();
    void StartStatObrab();
    void OutStatistica();

    Wallpaper* Wallpaper9 = nullptr;  // button strip
    QSplitter* Splitter13 = nullptr;  // table | recipe
    QSplitter* Splitter21 = nullptr;  // recipe over comment
    ColorMemo* ColorMemo1 = nullptr;
    QPlainTextEdit* Comm6 = nullptr;

private:
    TForm1& m_form;
};
