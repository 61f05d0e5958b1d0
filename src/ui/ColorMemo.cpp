/*
 * Shows read-only text with coloured spans and keywords, and turns brace spans into clickable
 * links. setLines puts the text in; the highlighter then colours it block by block and stores the
 * span still open at a block's end in the block state. linkAt scans the block under a point again
 * from that same state, and the mouse handlers use it for the cursor and for clicks. The
 * highlighter reads the switches, keywords and palette from the view, so a change to one of them
 * has to be followed by a rehighlight. It is null while the view is undecorated.
 */
#include "ui/ColorMemo.h"

#include <QMouseEvent>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextLayout>

#include "common/Cp1251.h"
#include "recipes/TextSpans.h"

namespace {

// Looks at the string's own UTF-16 units without a copy, so the view is valid only while the
// string lives unchanged. Offsets found in it can be used directly as QString positions.
std::u16string_view viewOf(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.constData()), static_cast<std::size_t>(s.size())};
}

// Gives linkAt the state highlightBlock gets from previousBlockState. Qt reports -1 for a block
// without a state; that and a missing previous block both mean no open span.
snedar::SpanKind stateBefore(const QTextBlock& block) {
    const QTextBlock prev = block.previous();
    const int state = prev.isValid() ? prev.userState() : -1;
    return state < 0 ? snedar::SpanKind::None : static_cast<snedar::SpanKind>(state);
}

// The spans of one block, carried from block to block by the block state.
class SpanHighlighter : public QSyntaxHighlighter {
public:
    SpanHighlighter(QTextDocument* doc, const ColorMemo* view) : QSyntaxHighlighter(doc), m_view(view) {}

protected:
    // Storing the new state also drives the carry-over: when it differs from the old one, Qt goes
    // on to highlight the next block too.
    void highlightBlock(const QString& text) override {
        const int prev = previousBlockState();
        auto open = prev < 0 ? snedar::SpanKind::None : static_cast<snedar::SpanKind>(prev);
        m_spans.clear();
        open = snedar::scanSpans(viewOf(text), open, m_spans, m_view->linksEnabled());
        setCurrentBlockState(static_cast<int>(open));
        applySpans();
        // Runs after applySpans because setFormat replaces the whole format of its range. A
        // keyword inside a link therefore takes its own colour and loses the underline there.
        for (const auto& [word, colour] : m_view->keywordColours()) {
            // An empty word matches at every position and would move the search below on by 0, so
            // the loop would not end.
            if (word.isEmpty())
                continue;
            QTextCharFormat f;
            f.setForeground(colour);
            // The search goes on behind each match, so matches of one word do not overlap: "aa" is
            // found once in "aaa".
            for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + word.size()))
                setFormat(static_cast<int>(at), static_cast<int>(word.size()), f);
        }
    }

private:
    void applySpans() {
        QTextCharFormat red, grey, link, brace;
        red.setForeground(QColor(0xFF, 0x00, 0x00));
        grey.setForeground(QColor(0x80, 0x80, 0x80));
        link.setForeground(QColor(0x00, 0x00, 0xFF));
        link.setFontUnderline(true);
        // In the background colour the braces vanish from sight but stay in the text, so columns
        // and copied text still include them.
        brace.setForeground(m_view->palette().color(QPalette::Base));
        for (const auto& s : m_spans) {
            const int start = static_cast<int>(s.start);
            const int length = static_cast<int>(s.length);
            switch (s.kind) {
            case snedar::SpanKind::Angle:
            case snedar::SpanKind::Quote:
                setFormat(start, length, red);
                break;
            case snedar::SpanKind::Paren:
                setFormat(start, length, grey);
                break;
            case snedar::SpanKind::Link: {
                setFormat(start, length, link);
                if (s.opensHere)
                    setFormat(start, 1, brace);
                // A span of length 1 that opens here has had its one character coloured already.
                // One that was carried in from the block before may consist of just the closing
                // brace, and that still needs the colour.
                if (s.closesHere && (length > 1 || !s.opensHere))
                    setFormat(start + length - 1, 1, brace);
                break;
            }
            case snedar::SpanKind::None:
                break;
            }
        }
    }

    const ColorMemo* m_view;
    // A member rather than a local, so its storage is reused from block to block.
    std::vector<snedar::TextSpan> m_spans;
};

} // namespace

ColorMemo::ColorMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Without tracking, move events come only while a button is held, and the pointing hand would
    // not appear on mere hovering.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // Matches the initial m_decorated = true. The document becomes the highlighter's parent and
    // deletes it unless setDecorated does so first.
    m_highlighter = new SpanHighlighter(document(), this);
}

void ColorMemo::setDecorated(bool on) {
    // Also keeps a second highlighter from being attached to the same document.
    if (on == m_decorated)
        return;
    m_decorated = on;
    if (on) {
        m_highlighter = new SpanHighlighter(document(), this);
    } else {
        // The highlighter's destructor takes its formats off the document, so the text turns plain
        // without being set again.
        delete m_highlighter;
        m_highlighter = nullptr;
        viewport()->setCursor(Qt::IBeamCursor);
    }
}

// The flag is kept even when the view is undecorated; a highlighter made later reads it from the
// view.
void ColorMemo::setLinksEnabled(bool on) {
    m_links = on;
    if (m_highlighter)
        m_highlighter->rehighlight();
}

void ColorMemo::setKeywordColours(const QVector<QPair<QString, QColor>>& keywords) {
    m_keywords = keywords;
    if (m_highlighter)
        m_highlighter->rehighlight();
}

// Reserves one byte per line for the separator, one more than the join uses. No lines at all give
// an empty text.
void ColorMemo::setLines(const std::vector<std::string>& cp1251Lines) {
    std::string all;
    std::size_t size = 0;
    for (const auto& l : cp1251Lines)
        size += l.size() + 1;
    all.reserve(size);
    for (std::size_t i = 0; i < cp1251Lines.size(); ++i) {
        if (i)
            all += '\n';
        all += cp1251Lines[i];
    }
    // One conversion and one document change: the view repaints once.
    setPlainText(QString::fromStdString(snedar::toUtf8(all)));
}

// Splitting an empty text would yield one empty line, hence the early return. As a result a single
// empty line given to setLines comes back as no lines, while "a" followed by an empty line comes
// back as two.
std::vector<std::string> ColorMemo::lines() const {
    std::vector<std::string> out;
    if (document()->isEmpty())
        return out;
    const QStringList parts = toPlainText().split(QChar('\n'));
    out.reserve(static_cast<std::size_t>(parts.size()));
    for (const QString& p : parts)
        out.push_back(snedar::cp1251(p.toStdString()));
    return out;
}

// Goes from the point to the block, to the wrapped line within it, to the character column, and
// then to the link span that covers the column. Blank space beside or below the text yields
// nothing.
std::optional<QString> ColorMemo::linkAt(const QPoint& viewportPos) const {
    if (!m_decorated || !m_links)
        return std::nullopt;
    const QTextBlock block = cursorForPosition(viewportPos).block();
    if (!block.isValid() || !block.layout())
        return std::nullopt;
    // cursorForPosition picks the nearest text position even for a point below the last block, so
    // the block's own box has to be checked.
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    if (!box.contains(viewportPos))
        return std::nullopt;
    const QPointF p = QPointF(viewportPos) - box.topLeft();
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // The lower edge is excluded, so a point on the border of two wrapped lines belongs to one
        // of them.
        if (p.y() < line.y() || p.y() >= line.y() + line.height())
            continue;
        if (p.x() < line.x() || p.x() >= line.x() + line.naturalTextWidth())
            return std::nullopt;
        // The column counts from the start of the block, not of the wrapped line, and so compares
        // directly with span offsets.
        const int column = line.xToCursor(p.x(), QTextLine::CursorOnCharacter);
        const QString text = block.text();
        std::vector<snedar::TextSpan> spans;
        snedar::scanSpans(viewOf(text), stateBefore(block), spans);
        for (const auto& s : spans) {
            if (s.kind != snedar::SpanKind::Link || column < static_cast<int>(s.start) ||
                column >= static_cast<int>(s.start + s.length))
                continue;
            auto linkText = snedar::linkTextAt(viewOf(text), static_cast<std::size_t>(column));
            if (!linkText)
                return std::nullopt;
            return QString::fromUtf16(linkText->data(), static_cast<qsizetype>(linkText->size()));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// Aims at the middle of the character: with edges at 10 and 18 it gives 14 from the block's left
// side. contentOffset takes the scroll position into account. An unknown block or line gives a
// null point.
QPoint ColorMemo::pointOf(int lineNumber, int column) const {
    const QTextBlock block = document()->findBlockByNumber(lineNumber);
    if (!block.isValid() || !block.layout())
        return {};
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    const QTextLine line = block.layout()->lineForTextPosition(column);
    if (!line.isValid())
        return {};
    const qreal x0 = line.cursorToX(column);
    const qreal x1 = line.cursorToX(column + 1);
    return QPoint(static_cast<int>(box.left() + (x0 + x1) / 2),
                  static_cast<int>(box.top() + line.y() + line.height() / 2));
}

void ColorMemo::updateCursor(const QPoint& viewportPos) {
    if (!m_decorated)
        return;
    viewport()->setCursor(linkAt(viewportPos) ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void ColorMemo::mouseMoveEvent(QMouseEvent* event) {
    updateCursor(event->position().toPoint());
    QPlainTextEdit::mouseMoveEvent(event);
}

// Every press first drops the remembered link, so a press with another button cancels a click that
// was under way.
void ColorMemo::mousePressEvent(QMouseEvent* event) {
    m_pressedLink.reset();
    if (event->button() == Qt::LeftButton)
        m_pressedLink = linkAt(event->position().toPoint());
    QPlainTextEdit::mousePressEvent(event);
}

void ColorMemo::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QString pressed = m_pressedLink.value_or(QString());
    const bool wasOnLink = m_pressedLink.has_value();
    // Cleared before the signal goes out, so a slot that replaces the text finds no press left
    // over.
    m_pressedLink.reset();
    if (!wasOnLink)
        return;
    // A press and a release on the same link make a click on it.
    const auto link = linkAt(event->position().toPoint());
    // Links are compared by text, so pressing on one and releasing on another with the same text
    // also counts as a click.
    if (link && *link == pressed)
        emit hotSpotClick(*link);
}

// The brace colour is copied from the palette while highlighting; without a new pass the braces
// would show up on a changed background.
void ColorMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_highlighter)
        m_highlighter->rehighlight();
}
