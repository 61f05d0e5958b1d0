#pragma once

#include <QWidget>

class ColorMemo;

namespace snedar::ui {
class PageContext;
}

// "Ссылки": the sites of db/links.inf.
class AboutLinksPage : public QWidget {
    Q_OBJECT
public:
    explicit AboutLinksPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    ColorMemo* m_links = nullptr;

signals:
    // A link of the text, written between angle brackets.
    void linkClicked(const QString& linkText);

private:
    snedar::ui::PageContext& m_context;
};
