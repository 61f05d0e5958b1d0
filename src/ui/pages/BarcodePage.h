#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QSpinBox;

namespace snedar::ui {
class PageContext;
}

// The drawn barcode of the page.
class BarcodeView : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeView(QWidget* parent = nullptr);
    void setCode(const QString& code);
    const QString& code() const { return m_code; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_code;
};

// "Штрих-коды": the country of a barcode, the barcode of a number.
class BarcodePage : public QWidget {
    Q_OBJECT
public:
    explicit BarcodePage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // The barcode code from the two fields, drawn afresh.
    void setBarcodeCode();
    void LookupCountry(const QString& typed);

    BarcodeView* m_barcode = nullptr;
    QSpinBox* m_countryCode = nullptr; // country, 0..999
    QSpinBox* m_productCode = nullptr; // product, 0..999999999
    QLabel* m_country = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    snedar::ui::PageContext& m_context;
};
