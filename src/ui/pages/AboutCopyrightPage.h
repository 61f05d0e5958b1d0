#pragma once

#include <QWidget>

class ColorMemo;
class QLabel;
class TForm1;

// "Копирайты": the text of db/corp.inf beside a picture.
class AboutCopyrightPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutCopyrightPage(TForm1& form, QWidget* parent = nullptr);

    QLabel* Picture = nullptr;
    ColorMemo* memo16 = nullptr;

private:
    TForm1& m_form;
};
