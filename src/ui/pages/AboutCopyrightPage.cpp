#include "ui/pages/AboutCopyrightPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include "ui/AngleLinks.h"
#include "ui/ColorMemo.h"
#include "ui/pages/AboutStyle.h"

AboutCopyrightPage::AboutCopyrightPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("AboutCopyrightPage");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 6, 6, 6);
    m_picture = new QLabel(this);
    m_picture->setObjectName("CopyrightPicture");
    m_picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_picture->setFixedWidth(210);
    h->addWidget(m_picture);
    memo16 = new ColorMemo(this);
    memo16->setObjectName("memo16");
    snedar::ui::styleAboutText(memo16, QColor(0x00, 0x00, 0x80));
    h->addWidget(memo16, 1);
    // The brackets vanish; the link between them is what a click hands on.
    memo16->setDecorated(false);
    new snedar::ui::AngleLinks(memo16, [this](const QString& link) { emit linkClicked(link); });
}
