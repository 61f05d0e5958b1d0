#pragma once

#include <QSyntaxHighlighter>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace snedar::ui {

// Links written between "<" and ">" in a read-only text view: the brackets take
// the background colour and so vanish, the link is underlined, the pointer
// becomes a hand over it, and a click hands the text between the brackets on.
class AngleLinks : public QSyntaxHighlighter {
    Q_OBJECT
public:
    AngleLinks(QPlainTextEdit* view, std::function<void(const QString&)> onClick);

    // The link around position pos of a line (brackets included), or an empty text.
    static QString linkAt(const QString& line, int pos);

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString linkUnder(const QPoint& viewportPos) const;

    QPlainTextEdit* m_view;
    // Kept apart: events reach the filter while the view is being destroyed.
    QWidget* m_viewport;
    std::function<void(const QString&)> m_onClick;
    QPoint m_pressAt;
};

} // namespace snedar::ui
