/*
 * Turns two number fields into a drawn barcode and a country name that follow the user's typing. A
 * change in either field runs setBarcodeCode, which builds one string from both values and hands
 * it to BarcodeView, which stores it and paints from it. A change in the country field then also
 * runs LookupCountry, which may replace the label's text. The spin boxes hold the only copy of the
 * numbers, so the drawing can be rebuilt from them at any time, as showEvent does.
 */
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

using snedar::ui::u;

namespace {

QLabel* heading(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The range limits the value and the editor limits the length of the text, so max and digits must
// agree: 999 goes with 3, 999999999 with 9.
QSpinBox* numberField(QWidget* parent, const char* name, int max, int digits, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(0, max);
    s->setValue(value);
    // The editor is a child that QSpinBox makes for itself, so it is looked up by type.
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
    // An unchanged code returns before update(), so calling this again, as each showing of the
    // page does, costs no repaint.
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
    // QLabel derives from QFrame, so the selector carries the object name; without it the labels
    // inside the card would get the border and background too.
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: #FBFAF4; border: 1px solid #B8B4A4;"
                                    " border-radius: 6px; }")
                         .arg(QString::fromLatin1(name)));
    return f;
}

BarcodePage::BarcodePage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("BarcodePage");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    // The stretches of 1 above and 2 below place the cards higher than the middle: of 300 spare
    // pixels, 100 go above and 200 below.
    outer->addStretch(1);
    auto* h = new QHBoxLayout;
    h->setSpacing(18);
    outer->addLayout(h);
    outer->addStretch(2);

    auto* leftCard = card(this, "BarcodeCard");
    auto* left = new QVBoxLayout(leftCard);
    left->setContentsMargins(14, 14, 14, 14);
    left->setSpacing(10);
    m_barcode = new BarcodeView(leftCard);
    m_barcode->setObjectName("SwBarCode1");
    left->addWidget(m_barcode, 0, Qt::AlignHCenter);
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
    m_countryCode = numberField(rightCard, "Edit2", 999, 3, 460);
    right->addWidget(m_countryCode, 0, Qt::AlignLeft);
    right->addSpacing(10);
    right->addWidget(heading(rightCard, u(" Введите остальные цифры кода")));
    m_productCode = numberField(rightCard, "Spinedit3", 999999999, 9, 123456789);
    right->addWidget(m_productCode, 0, Qt::AlignLeft);
    right->addStretch(1);
    m_country = new QLabel(u("РОССИЯ"), rightCard);
    m_country->setObjectName("CountryLabel");
    m_country->setAlignment(Qt::AlignCenter);
    m_country->setWordWrap(true);
    QFont cf = m_country->font();
    cf.setPointSize(cf.pointSize() + 10);
    cf.setBold(true);
    m_country->setFont(cf);
    m_country->setStyleSheet(QStringLiteral("color: #808080;"));
    m_country->setMinimumHeight(64);
    right->addWidget(m_country);
    right->addStretch(1);
    h->addWidget(rightCard, 1);

    // Run by hand because the signals are not connected yet. The country label needs no lookup
    // here: it was created with a text to go with the starting code 460.
    setBarcodeCode();
    // The barcode uses the field's number, but the lookup gets its text, so leading zeros that
    // were typed can reach it.
    connect(m_countryCode, &QSpinBox::textChanged, this, [this] {
        setBarcodeCode();
        LookupCountry(m_countryCode->cleanText());
    });
    connect(m_productCode, &QSpinBox::textChanged, this, [this] { setBarcodeCode(); });
}

void BarcodePage::setBarcodeCode() {
    m_barcode->setCode(
        QString::fromStdString(snedar::barcodeCode(m_countryCode->value(), m_productCode->value())));
}

void BarcodePage::LookupCountry(const QString& typed) {
    // The lookup works on Cp1251 text; typing that cannot be converted leaves the label as it was.
    auto text = snedar::fromUtf8(typed.toStdString());
    if (!text.ok())
        return;
    // The qualified name matters: plain LookupCountry would find this method itself. With an
    // outcome other than Show, the last country stays on the label.
    auto r = snedar::LookupCountry(m_context.appFolder(), text.text, m_context.platform());
    if (r.outcome == snedar::CountryLookup::Outcome::Show)
        m_country->setText(snedar::ui::fromCp(r.label));
}

void BarcodePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setBarcodeCode();
}
