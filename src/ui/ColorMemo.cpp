/*
 * Shows recipe text read-only, with coloured spans, clickable links, marks on found words and a
 * box that rescales the amounts to a number of servings. Lines come in as Windows-1251 through
 * setLines, which keeps them as the unscaled original and drops the marks and servings of the
 * previous text, so markFound and offerServings belong after it. Each new text passes through
 * showText, and the highlighter then colours it block by block, leaving in every block the state
 * that the next one starts from. The mouse handlers use the same states to find the link under the
 * pointer.
 */
#include "ui/ColorMemo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextLayout>

#include "common/Cp1251.h"
#include "cooking/Servings.h"
#include "recipes/TextSpans.h"

namespace {

std::u16string_view viewOf(const QString& s) {
    // Borrows the string's characters without copying, which works because a QChar is one UTF-16
    // unit. The string must outlive the view.
    return {reinterpret_cast<const char16_t*>(s.constData()), static_cast<std::size_t>(s.size())};
}

snedar::SpanKind stateBefore(const QTextBlock& block) {
    const QTextBlock prev = block.previous();
    // The state is -1 before the first block and after a block that was not highlighted; both mean
    // that no span is open.
    const int state = prev.isValid() ? prev.userState() : -1;
    return state < 0 ? snedar::SpanKind::None : static_cast<snedar::SpanKind>(state);
}

// The spans of one block, carried from block to block by the block state.
class SpanHighlighter : public QSyntaxHighlighter {
public:
    // The document becomes the highlighter's parent and owns it. The view is only borrowed, for
    // its settings and palette.
    SpanHighlighter(QTextDocument* doc, const ColorMemo* view) : QSyntaxHighlighter(doc), m_view(view) {}

protected:
    void highlightBlock(const QString& text) override {
        const int prev = previousBlockState();
        auto open = prev < 0 ? snedar::SpanKind::None : static_cast<snedar::SpanKind>(prev);
        m_spans.clear();
        open = snedar::scanSpans(viewOf(text), open, m_spans, m_view->linksEnabled());
        // When this value differs from the block's former state, Qt goes on to highlight the next
        // block, so opening or closing a span recolours the text after it.
        setCurrentBlockState(static_cast<int>(open));
        applySpans();
        // Keywords come after the spans because setFormat replaces the whole format: a keyword
        // inside a link takes its own colour and loses the underline.
        for (const auto& [word, colour] : m_view->keywordColours()) {
            // An empty word is found at every position without moving on, so the loop below would
            // not end.
            if (word.isEmpty())
                continue;
            QTextCharFormat f;
            f.setForeground(colour);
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
        // Painted in the background colour, the characters that open and close a link disappear
        // but still take up their place in the line.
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
                // A link at 10 of length 5 hides characters 10 and 14. A piece of one character
                // that both opens and closes was already hidden above; one that only closes,
                // carried over from an earlier block, is hidden here.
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
    std::vector<snedar::TextSpan> m_spans;
};

} // namespace

ColorMemo::ColorMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Without tracking, move events come only while a button is held, and the hand would not
    // appear when the pointer merely passes over a link.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    m_highlighter = new SpanHighlighter(document(), this);
}

void ColorMemo::setDecorated(bool on) {
    // A repeated call must not put a second highlighter on the document.
    if (on == m_decorated)
        return;
    m_decorated = on;
    if (on) {
        m_highlighter = new SpanHighlighter(document(), this);
    } else {
        // Destroying the highlighter also removes its colours from the text. The pointer is
        // cleared because other methods test it, and the cursor is reset here because updateCursor
        // does nothing while decoration is off.
        delete m_highlighter;
        m_highlighter = nullptr;
        viewport()->setCursor(Qt::IBeamCursor);
    }
}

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

void ColorMemo::setLines(const std::vector<std::string>& cp1251Lines) {
    m_given = cp1251Lines;
    // The words go before showText runs, as it would otherwise search the new text for them.
    m_foundWords.clear();
    m_found.clear();
    m_currentFound = -1;
    for (QObject* key : m_foundKeys)
        static_cast<QShortcut*>(key)->setEnabled(false);
    setExtraSelections({});
    if (m_statedYield)
        offerServings(0);
    showText(cp1251Lines);
}

void ColorMemo::showText(const std::vector<std::string>& cp1251Lines) {
    std::string all;
    std::size_t size = 0;
    // Counts one newline for each line, one more than is used: lines of 4, 0 and 5 bytes reserve
    // 12 and fill 11.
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
    // The words are searched again instead of reusing old positions, because rescaled amounts can
    // change the length of the text.
    if (!m_foundWords.isEmpty()) {
        findMarks();
        applyMarks();
    }
}

void ColorMemo::markFound(const QStringList& words) {
    m_foundWords.clear();
    for (const QString& w : words)
        if (!w.trimmed().isEmpty())
            m_foundWords.push_back(w);
    findMarks();
    applyMarks();
    // The shortcuts are made once, on first use, and afterwards only switched on and off. setLines
    // relies on this list holding nothing but QShortcut objects when it casts them.
    if (m_foundKeys.isEmpty()) {
        auto* next = new QShortcut(QKeySequence(Qt::Key_F3), this, this, &ColorMemo::nextFound);
        auto* previous =
            new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this, this, &ColorMemo::previousFound);
        m_foundKeys = {next, previous};
    }
    // Only a view with marks answers F3, so views of other pages never compete for it.
    for (QObject* key : m_foundKeys)
        static_cast<QShortcut*>(key)->setEnabled(!m_found.empty());
    if (!m_found.empty())
        goToFound(0);
}

void ColorMemo::findMarks() {
    m_found.clear();
    // Blocks are joined by one character each, so offsets in this text are also cursor positions
    // in the document, as applyMarks needs.
    const QString text = toPlainText();
    for (const QString& w : m_foundWords)
        for (qsizetype at = text.indexOf(w, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(w, at + w.size(), Qt::CaseInsensitive))
            m_found.emplace_back(static_cast<int>(at), static_cast<int>(w.size()));
    // Each word was searched on its own, so the hits are out of order, and merging compares a hit
    // only with the last mark. Hits (10, 3) and (10, 9) become (10, 9), while (10, 3) and (13, 2)
    // only touch and stay apart.
    std::sort(m_found.begin(), m_found.end());
    // Overlapping words ("лук", "лук-порей") make one mark.
    std::vector<std::pair<int, int>> merged;
    for (const auto& f : m_found) {
        if (!merged.empty() && f.first < merged.back().first + merged.back().second)
            merged.back().second = std::max(merged.back().second, f.first + f.second - merged.back().first);
        else
            merged.push_back(f);
    }
    m_found = std::move(merged);
    // After a rescale F3 keeps its place by index, and falls back to the first mark if that index
    // is gone.
    if (m_currentFound >= static_cast<int>(m_found.size()))
        m_currentFound = m_found.empty() ? -1 : 0;
}

void ColorMemo::applyMarks() {
    // Extra selections are drawn over the text and leave the document and the highlighter's
    // formats alone. Setting them replaces the whole list, so all marks are rebuilt each time.
    QList<QTextEdit::ExtraSelection> marks;
    const QColor back = palette().color(QPalette::Highlight);
    const QColor fore = palette().color(QPalette::HighlightedText);
    for (int i = 0; i < static_cast<int>(m_found.size()); ++i) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(document());
        mark.cursor.setPosition(m_found[static_cast<std::size_t>(i)].first);
        mark.cursor.setPosition(m_found[static_cast<std::size_t>(i)].first +
                                    m_found[static_cast<std::size_t>(i)].second,
                                QTextCursor::KeepAnchor);
        // The mark F3 stands on is drawn a shade darker and underlined.
        mark.format.setBackground(i == m_currentFound ? back.darker(140) : back);
        mark.format.setForeground(fore);
        mark.format.setFontUnderline(i == m_currentFound);
        marks.push_back(mark);
    }
    setExtraSelections(marks);
}

void ColorMemo::goToFound(int index) {
    if (m_found.empty())
        return;
    const int n = static_cast<int>(m_found.size());
    // Wraps at both ends. With three marks, 3 gives 0, and -1 gives 2, because the remainder of a
    // negative number is negative until n is added.
    m_currentFound = ((index % n) + n) % n;
    QTextCursor c(document());
    c.setPosition(m_found[static_cast<std::size_t>(m_currentFound)].first);
    setTextCursor(c);
    centerCursor();
    applyMarks();
}

void ColorMemo::nextFound() {
    goToFound(m_currentFound + 1);
}

void ColorMemo::previousFound() {
    goToFound(m_currentFound - 1);
}

void ColorMemo::offerServings(int statedYield) {
    // Zero or less withdraws the offer. A zero m_statedYield also keeps showServings from dividing
    // by it.
    m_statedYield = statedYield > 0 ? statedYield : 0;
    if (!m_statedYield) {
        if (m_servingsBar) {
            m_servingsBar->hide();
            setViewportMargins(0, 0, 0, 0);
        }
        return;
    }
    if (!m_servingsBar) {
        // A child of the view itself and not of its viewport, so the bar stays in place while the
        // text scrolls; the top margin set below makes room for it.
        m_servingsBar = new QWidget(this);
        m_servingsBar->setObjectName("ServingsBar");
        m_servingsBar->setAutoFillBackground(true);
        auto* row = new QHBoxLayout(m_servingsBar);
        row->setContentsMargins(6, 2, 6, 2);
        row->addStretch(1);
        auto* label = new QLabel(QString::fromUtf8("Порций:"), m_servingsBar);
        m_servings = new QSpinBox(m_servingsBar);
        m_servings->setObjectName("ServingsBox");
        m_servings->setRange(1, 1000);
        m_servings->setToolTip(QString::fromUtf8("Количество порций: количества продуктов пересчитываются"));
        label->setBuddy(m_servings);
        row->addWidget(label);
        row->addWidget(m_servings);
        connect(m_servings, &QSpinBox::valueChanged, this, &ColorMemo::showServings);
    }
    m_servingsBar->setPalette(palette());
    m_servingsBar->setBackgroundRole(QPalette::Base);
    {
        // Setting the value would otherwise call showServings and build the text again.
        const QSignalBlocker quiet(m_servings);
        m_servings->setValue(m_statedYield);
    }
    setViewportMargins(0, m_servingsBar->sizeHint().height(), 0, 0);
    placeServingsBar();
    m_servingsBar->show();
}

void ColorMemo::showServings(int servings) {
    if (!m_statedYield)
        return;
    // Replacing the text resets the cursor and the scroll position, so both are saved first. The
    // scroll bar is restored last, because setting the cursor can scroll the view.
    const int scroll = verticalScrollBar()->value();
    const int cursor = textCursor().position();
    if (servings == m_statedYield)
        showText(m_given);
    else
        showText(snedar::scaleRecipe(m_given, snedar::Rational::of(servings, m_statedYield)));
    QTextCursor c(document());
    // The new text may be shorter. The character count includes the final block end, so the last
    // valid position is one less.
    c.setPosition(std::min(cursor, document()->characterCount() - 1));
    setTextCursor(c);
    verticalScrollBar()->setValue(scroll);
    if (m_currentFound >= 0)
        applyMarks();
}

void ColorMemo::placeServingsBar() {
    if (!m_servingsBar)
        return;
    // Keeps the bar inside the frame: with a width of 400 and a frame of 1, it starts at 1 and is
    // 398 wide.
    const int f = frameWidth();
    m_servingsBar->setGeometry(f, f, width() - 2 * f, m_servingsBar->sizeHint().height());
}

void ColorMemo::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    placeServingsBar();
}

std::vector<std::string> ColorMemo::lines() const {
    std::vector<std::string> out;
    // Splitting an empty text would give one empty line instead of none.
    if (document()->isEmpty())
        return out;
    const QStringList parts = toPlainText().split(QChar('\n'));
    out.reserve(static_cast<std::size_t>(parts.size()));
    for (const QString& p : parts)
        out.push_back(snedar::cp1251(p.toStdString()));
    return out;
}

std::optional<QString> ColorMemo::linkAt(const QPoint& viewportPos) const {
    if (!m_decorated || !m_links)
        return std::nullopt;
    const QTextBlock block = cursorForPosition(viewportPos).block();
    if (!block.isValid() || !block.layout())
        return std::nullopt;
    // cursorForPosition gives the nearest block even for a point below the text, so the point is
    // checked against the block's box, moved into viewport coordinates.
    const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
    if (!box.contains(viewportPos))
        return std::nullopt;
    const QPointF p = QPointF(viewportPos) - box.topLeft();
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        if (p.y() < line.y() || p.y() >= line.y() + line.height())
            continue;
        // Past the end of the line's text xToCursor would still give a nearby column, and blank
        // space beside a link would act as the link.
        if (p.x() < line.x() || p.x() >= line.x() + line.naturalTextWidth())
            return std::nullopt;
        const int column = line.xToCursor(p.x(), QTextLine::CursorOnCharacter);
        const QString text = block.text();
        std::vector<snedar::TextSpan> spans;
        // Starts from the state the highlighter left in the block before, so a link that began
        // there is still recognised here.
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

// Works the other way round from linkAt: gives the viewport point in the middle of a character,
// allowing for wrapped lines. A character between x = 20 and 28 gives 24; a missing block or line
// gives the point (0, 0).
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

void ColorMemo::mousePressEvent(QMouseEvent* event) {
    // Cleared for every button, so an earlier press cannot pair with a later release.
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
    // Forgotten before the signal goes out, so a handler that replaces the text finds no press
    // pending. The link sent is a local copy and outlives the old text.
    m_pressedLink.reset();
    if (!wasOnLink)
        return;
    // A press and a release on the same link make a click on it.
    const auto link = linkAt(event->position().toPoint());
    if (link && *link == pressed)
        emit hotSpotClick(*link);
}

void ColorMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    // The hidden link characters carry the background colour of the time they were highlighted and
    // would show on a new background.
    if (event->type() == QEvent::PaletteChange && m_highlighter)
        m_highlighter->rehighlight();
}
