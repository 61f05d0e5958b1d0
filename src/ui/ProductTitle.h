#pragma once

#include <QWidget>

namespace snedar::ui {

// The product name in large decorated letters: a gradient fill, a dark
// outline and a soft shadow, scaled to the room it has.
class ProductTitle : public QWidget {
    Q_OBJECT
public:
    explicit ProductTitle(const QString& text, QWidget* parent = nullptr);
    const QString& text() const { return m_text; }
    QSize sizeHint() const override { return {360, 110}; }
    QSize minimumSizeHint() const override { return {200, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

} // namespace snedar::ui
