/*
 * Formats the links of a text view and turns mouse events on its viewport into a pointer shape and
 * link clicks. Highlighting works block by block on the text alone; the event filter goes from a
 * viewport point through linkUnder() to a character position, and linkAt() takes the link text
 * from there. A press stores its place so that the release can tell a click from a drag.
 */
#include "ui/AngleLinks.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace snedar::ui {

AngleLinks::AngleLinks(QPlainTextEdit* view, std::function<void(const QString&)> onClick)
    : QSyntaxHighlighter(view->document()), m_view(view), m_viewport(view->viewport()),
      m_onClick(std::move(onClick)) {
    m_viewport->installEventFilter(this);
    // Without tracking, move events come only while a button is held, and the hand would not
    // appear on plain hovering.
    m_viewport->setMouseTracking(true);
}

QString AngleLinks::linkAt(const QString& line, int pos) {
    if (pos < 0 || pos >= line.size())
        return {};
    // The search back from pos includes pos itself. In "see <abc> x" the brackets are at 4 and 8:
    // position 6 gives abc, while position 9 finds the same "<" but its ">" lies before 9, so
    // there is no link.
    const int open = line.lastIndexOf(QChar('<'), pos);
    if (open < 0)
        return {};
    const int close = line.indexOf(QChar('>'), open + 1);
    if (close < 0 || close < pos)
        return {};
    return line.mid(open + 1, close - open - 1);
}

void AngleLinks::highlightBlock(const QString& text) {
    QTextCharFormat bracket;
    // The brackets stay in the text, only unseen, so character positions remain those that
    // linkAt() expects.
    bracket.setForeground(m_view->palette().color(QPalette::Base));
    QTextCharFormat link;
    link.setFontUnderline(true);
    link.setForeground(m_view->palette().color(QPalette::Text).lighter(130));
    int from = 0;
    while (true) {
        const int open = text.indexOf(QChar('<'), from);
        if (open < 0)
            break;
        const int close = text.indexOf(QChar('>'), open + 1);
        if (close < 0)
            break;
        setFormat(open, 1, bracket);
        setFormat(open + 1, close - open - 1, link);
        setFormat(close, 1, bracket);
        from = close + 1;
    }
}

QString AngleLinks::linkUnder(const QPoint& viewportPos) const {
    const QTextBlock block = m_view->cursorForPosition(viewportPos).block();
    if (!block.isValid() || !block.layout())
        return {};
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0)
        return {};
    // Where the block's layout stands in the viewport, from its first cursor place.
    const QTextLine first = layout->lineAt(0);
    // The cursor rectangle is in viewport coordinates, the lines in layout coordinates. A
    // rectangle at (14, 40) with cursorToX(0) 4 and y 0 puts the origin at (10, 40), so viewport
    // point (30, 62) becomes (20, 22) in the layout.
    const QRect start = m_view->cursorRect(QTextCursor(block));
    const QPointF origin(start.left() - first.cursorToX(0), start.top() - first.y());
    const QPointF p = QPointF(viewportPos) - origin;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (p.y() < line.y() || p.y() >= line.y() + line.height())
            continue;
        // Beside the end of a line is no link, however near.
        if (p.x() < line.x() || p.x() >= line.x() + line.naturalTextWidth())
            return {};
        // CursorOnCharacter picks the character under the point; the nearest gap between
        // characters would count the right half of a letter as the next position.
        return linkAt(block.text(), line.xToCursor(p.x(), QTextLine::CursorOnCharacter));
    }
    return {};
}

bool AngleLinks::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_viewport)
        return QSyntaxHighlighter::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const bool over = !linkUnder(e->position().toPoint()).isEmpty();
        m_view->viewport()->setCursor(over ? Qt::PointingHandCursor : Qt::IBeamCursor);
        break;
    }
    case QEvent::MouseButtonPress:
        m_pressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        break;
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Sideways and vertical movement are added up: 2 and 1 pixels still make a click, 2 and 2
        // make a drag.
        const QPoint at = e->position().toPoint();
        // A drag selects text; only a click follows the link.
        if (e->button() == Qt::LeftButton && (at - m_pressAt).manhattanLength() < 4) {
            const QString link = linkUnder(at);
            if (!link.isEmpty() && m_onClick)
                m_onClick(link);
        }
        break;
    }
    default:
        break;
    }
    // The event is passed on after a click on a link too, so the view keeps its own mouse
    // handling, such as selection.
    return QSyntaxHighlighter::eventFilter(watched, event);
}

} // namespace snedar::ui
