#pragma once

#include <QColor>
#include <QPair>
#include <QPlainTextEdit>
#include <QVector>
#include <optional>
#include <string>
#include <vector>

class QSyntaxHighlighter;

// The read-only recipe and links view. Lines come and go as Windows-1251 bytes,
// as the core holds them. Decorated views draw "<...>" and double-quoted spans
// red, "(...)" grey, and "{...}" as links: blue and underlined, the braces in
// the background colour, a pointing hand over them; a click on one delivers
// its text through hotSpotClick.
class ColorMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ColorMemo(QWidget* parent = nullptr);

    void setLines(const std::vector<std::string>& cp1251Lines);
    std::vector<std::string> lines() const;
    void clearLines() { setLines({}); }

    // Plain views (no spans, no links) use the same class.
    void setDecorated(bool on);
    bool decorated() const { return m_decorated; }

    // Spans without links: "{" is plain text and nothing is clickable.
    void setLinksEnabled(bool on);
    bool linksEnabled() const { return m_links; }
    // Words coloured wherever they stand, on top of the spans, in list order
    // (a later entry wins where two overlap); matched case-sensitively.
    void setKeywordColours(const QVector<QPair<QString, QColor>>& keywords);
    const QVector<QPair<QString, QColor>>& keywordColours() const { return m_keywords; }

    // The link text under a point of the viewport, if a link is there.
    std::optional<QString> linkAt(const QPoint& viewportPos) const;
    // The viewport point over character column of block (line) number, for tests.
    QPoint pointOf(int line, int column) const;

signals:
    // A click on a link; the text between its delimiters.
    void hotSpotClick(QString linkText);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateCursor(const QPoint& viewportPos);

    bool m_decorated = true;
    bool m_links = true;
    QVector<QPair<QString, QColor>> m_keywords;
    QSyntaxHighlighter* m_highlighter = nullptr;
    std::optional<QString> m_pressedLink;
};
