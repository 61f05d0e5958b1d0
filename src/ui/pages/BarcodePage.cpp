#include "ui/pages/BarcodePage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/Cp1251.h"
#include "reference/CountryCodes.h"
#include "reference/Upca.h"
#include "ui/BarcodeRenderer.h"
#include "ui/PageContext.h"
#include "ui/QtPlatform.h"
#include "ui/pages/PageKit.h"

using snedar::ui::u;

namespace {

QLabel* heading(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QSpinBox* numberField(QWidget* parent, const char* name, int max, int digits, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(0, max);
    s->setValue(value);
    if (auto* edit = s->findChild<QLineEdit*>())
        edit->setMaxLength(digits);
    QFont f = s->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    s->setFont(f);
    s->setMinimumWidth(160);
    return s;
}

} // namespace

BarcodeView::BarcodeView(QWidget* parent) : QWidget(parent) {
    setFixedSize(snedar::ui::kBarcodeWidth, snedar::ui::kBarcodeHeight);
}

void BarcodeView::setCode(const QString& code) {
    if (code == m_code)
        return;
    m_code = code;
    update();
}

QSize BarcodeView::sizeHint() const {
    return {snedar::ui::kBarcodeWidth, snedar::ui::kBarcodeHeight};
}

void BarcodeView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    snedar::ui::drawUpca(p, rect(), m_code);
}

QFrame* card(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: #FBFAF4; border: 1px solid #B8B4A4;"
                                    " border-radius: 6px; }")
                         .arg(QString::fromLatin1(name)));
    return f;
}

BarcodePage::BarcodePage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    auto* outer = snedar::ui::pageColumn(this, "BarcodePage", {16, 16, 16, 16}, -1);
    outer->addStretch(1);
    auto* h = new QHBoxLayout;
    h->setSpacing(18);
    outer->addLayout(h);
    outer->addStretch(2);

    auto* leftCard = card(this, "BarcodeCard");
    auto* left = new QVBoxLayout(leftCard);
    left->setContentsMargins(14, 14, 14, 14);
    left->setSpacing(10);
    SwBarCode1 = new BarcodeView(leftCard);
    SwBarCode1->setObjectName("SwBarCode1");
    left->addWidget(SwBarCode1, 0, Qt::AlignHCenter);
    auto* note = new QLabel(u("Первые 3 цифры обозначают страну производителя. Следующие 5 это код товара. "
                              "Последняя - контрольная цифра. Всего должно быть 13 цифр"),
                            leftCard);
    note->setObjectName("BarcodeNote");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    note->setFixedWidth(snedar::ui::kBarcodeWidth + 10);
    left->addWidget(note, 0, Qt::AlignHCenter);
    h->addWidget(leftCard, 0, Qt::AlignTop);

    auto* rightCard = card(this, "CountryCard");
    auto* right = new QVBoxLayout(rightCard);
    right->setContentsMargins(14, 14, 14, 14);
    right->setSpacing(6);
    right->addWidget(heading(rightCard, u(" Введите первые 3 цифры кода")));
    Edit2 = numberField(rightCard, "Edit2", 999, 3, 460);
    right->addWidget(Edit2, 0, Qt::AlignLeft);
    right->addSpacing(10);
    right->addWidget(heading(rightCard, u(" Введите остальные цифры кода")));
    Spinedit3 = numberField(rightCard, "Spinedit3", 999999999, 9, 123456789);
    right->addWidget(Spinedit3, 0, Qt::AlignLeft);
    right->addStretch(1);
    CountryLabel = new QLabel(u("РОССИЯ"), rightCard);
    CountryLabel->setObjectName("CountryLabel");
    CountryLabel->setAlignment(Qt::AlignCenter);
    CountryLabel->setWordWrap(true);
    QFont cf = CountryLabel->font();
    cf.setPointSize(cf.pointSize() + 10);
    cf.setBold(true);
    CountryLabel->setFont(cf);
    CountryLabel->setStyleSheet(QStringLiteral("color: #808080;"));
    CountryLabel->setMinimumHeight(64);
    right->addWidget(CountryLabel);
    right->addStretch(1);
    h->addWidget(rightCard, 1);

    setBarcodeCode();
    connect(Edit2, &QSpinBox::textChanged, this, [this] {
        setBarcodeCode();
        LookupCountry(Edit2->cleanText());
    });
    connect(Spinedit3, &QSpinBox::textChanged, this, [this] { setBarcodeCode(); });
}

void BarcodePage::setBarcodeCode() {
    SwBarCode1->setCode(QString::fromStdString(snedar::barcodeCode(Edit2->value(), Spinedit3->value())));
}

void BarcodePage::LookupCountry(const QString& typed) {
    auto text = snedar::fromUtf8(typed.toStdString());
    if (!text.ok())
        return;
    auto r = snedar::LookupCountry(m_context.appFolder(), text.text, m_context.platform());
    if (r.outcome == snedar::CountryLookup::Outcome::Show)
        CountryLabel->setText(snedar::ui::fromCp(r.label));
}

void BarcodePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setBarcodeCode();
}
