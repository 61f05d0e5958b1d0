#pragma once

#include <QWidget>

class QLabel;
class TForm1;

// "Программа": the product name, the version, a picture.
class AboutProgramPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutProgramPage(TForm1& form, QWidget* parent = nullptr);

    QLabel* Label6 = nullptr; // version text, set at start-up
    QLabel* Image6 = nullptr; // the picture along the right edge

private:
    TForm1& m_form;
};
