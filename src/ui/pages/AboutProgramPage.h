#pragma once

#include <QWidget>

class QLabel;

namespace snedar::ui {
class PageContext;
}

// "Программа": the product name, the version, a picture.
class AboutProgramPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutProgramPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    QLabel* m_version = nullptr; // version text, set at start-up
    QLabel* m_picture = nullptr; // the picture along the right edge

private:
    snedar::ui::PageContext& m_context;
};
