#pragma once

#include <QColor>
#include <QPair>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVector>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QSpinBox;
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

    // The words a search found, marked in the selection colour wherever they
    // stand (ignoring case), the first scrolled to; F3 and Shift+F3 go to the
    // next and the previous. New lines take the marks away.
    void markFound(const QStringList& words);
    int foundCount() const { return static_cast<int>(m_found.size()); }
    int currentFound() const { return m_currentFound; }
    void nextFound();
    void previousFound();

    // A recipe that states its yield gets a "Порций" box over the text: its
    // amounts are shown for the number in the box; the lines stay as given.
    // yield 0: no box.
    void offerServings(int statedYield);
    QSpinBox* servingsBox() const { return m_servings; }
    // The lines as given, before any scaling.
    const std::vector<std::string>& givenLines() const { return m_given; }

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
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateCursor(const QPoint& viewportPos);
    void showText(const std::vector<std::string>& cp1251Lines);
    void findMarks();
    void applyMarks();
    void goToFound(int index);
    void showServings(int servings);
    void placeServingsBar();

    bool m_decorated = true;
    bool m_links = true;
    QVector<QPair<QString, QColor>> m_keywords;
    QSyntaxHighlighter* m_highlighter = nullptr;
    std::optional<QString> m_pressedLink;

    std::vector<std::string> m_given;
    QStringList m_foundWords;
    std::vector<std::pair<int, int>> m_found; // position and length in the document
    int m_currentFound = -1;
    int m_statedYield = 0;
    QWidget* m_servingsBar = nullptr;
    QSpinBox* m_servings = nullptr;
    QList<QObject*> m_foundKeys; // the F3 and Shift+F3 shortcuts, live while there are marks
};
