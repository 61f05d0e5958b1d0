#include "ui/pages/AboutProgramPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/ProductTitle.h"

AboutProgramPage::AboutProgramPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("AboutProgramPage");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);

    auto* v = new QVBoxLayout;
    v->setContentsMargins(24, 24, 12, 24);
    v->addStretch(2);
    // The product name in large decorated letters.
    auto* name = new snedar::ui::ProductTitle(QString::fromUtf8("Снедарь"), this);
    name->setObjectName("ProductName");
    name->setAccessibleName(name->text());
    v->addWidget(name);

    auto* sub = new QLabel(QString::fromUtf8("кулинарная книга"), this);
    QFont sf = sub->font();
    sf.setPointSize(sf.pointSize() + 2);
    sf.setItalic(true);
    sub->setFont(sf);
    sub->setAlignment(Qt::AlignCenter);
    sub->setStyleSheet(QStringLiteral("color: #604020;"));
    v->addWidget(sub);
    v->addSpacing(18);

    m_version = new QLabel(this);
    m_version->setObjectName("Label6");
    QFont vf = m_version->font();
    vf.setBold(true);
    vf.setPointSize(vf.pointSize() + 1);
    m_version->setFont(vf);
    m_version->setAlignment(Qt::AlignCenter);
    v->addWidget(m_version);
    v->addStretch(3);
    h->addLayout(v, 1);

    m_picture = new QLabel(this);
    m_picture->setObjectName("Image6");
    m_picture->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    m_picture->setMinimumWidth(150);
    h->addWidget(m_picture);
}
