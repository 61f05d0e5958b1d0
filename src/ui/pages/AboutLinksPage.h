#pragma once

#include <QWidget>

class ColorMemo;
class TForm1;

// "Ссылки": the sites of db/links.inf.
class AboutLinksPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutLinksPage(TForm1& form, QWidget* parent = nullptr);

    ColorMemo* ColorMemo3 = nullptr;

private:
    TForm1& m_form;
};
