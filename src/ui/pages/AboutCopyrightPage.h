#pragma once

#include <QWidget>

class ColorMemo;
class QLabel;

namespace snedar::ui {
class PageContext;
}

// "Копирайты": the text of db/corp.inf beside a picture.
class AboutCopyrightPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutCopyrightPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    QLabel* m_picture = nullptr;
    ColorMemo* memo16 = nullptr;

signals:
    // A link of the text, written between angle brackets.
    void linkClicked(const QString& linkText);

private:
    snedar::ui::PageContext& m_context;
};
