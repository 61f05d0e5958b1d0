#include "ui/pages/AboutLinksPage.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/AngleLinks.h"
#include "ui/ColorMemo.h"
#include "ui/pages/AboutStyle.h"

AboutLinksPage::AboutLinksPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("AboutLinksPage");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 6, 6, 6);
    auto* text = new QLabel(QString::fromUtf8("Вы можете посетить один из перечисленных\n"
                                              "сайтов. Там Вы найдете множество\n"
                                              "информации. На близкую нам тематику.\n"
                                              "Если Вы хотите разместить ссылку в\n"
                                              "этом списке, свяжитесь с автором"),
                            this);
    text->setObjectName("LinksNote");
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    h->addWidget(text);
    m_links = new ColorMemo(this);
    m_links->setObjectName("ColorMemo3");
    snedar::ui::styleAboutText(m_links, QColor(0x80, 0x00, 0x00));
    h->addWidget(m_links, 1);
    // The brackets vanish; the link between them is what a click hands on.
    m_links->setDecorated(false);
    new snedar::ui::AngleLinks(m_links, [this](const QString& link) { emit linkClicked(link); });
}
