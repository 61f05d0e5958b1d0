#include "ui/print/PrintLayout.h"

#include <QFontMetrics>
#include <QStringList>
#include <cmath>

#include "common/Cp1251.h"
#include "printing/PageSplit.h"
#include "printing/PrintedText.h"
#include "ui/print/PagePrinter.h"

namespace snedar::ui {

QRect printTextRect(const PagePrinter& printer) {
    const int left = printer.XInches(1);
    const int top = printer.YInches(1);
    return QRect(left, top, printer.XInches(6) - left, printer.YInches(2) - top);
}

namespace {

// A font and the height of one of its rows on the page, in 1/64 pixel.
struct Face {
    QFont font;
    qreal first = 0; // the height of a single row
    qreal pitch = 1; // the distance between rows of a block
    long row = 64;
};

Face face(const PagePrinter& printer, const QRect& rect, const QFont& font) {
    Face f;
    f.font = font;
    f.first = printer.measureText(rect, QStringLiteral("X"), font);
    f.pitch = std::max<qreal>(1, printer.measureText(rect, QStringLiteral("X\nX"), font) - f.first);
    f.row = static_cast<long>(std::ceil(f.pitch * 64));
    return f;
}

} // namespace

void layOutComposed(PagePrinter& printer, const std::vector<std::string>& lines) {
    printer.StartReport();
    const QRect rect = printTextRect(printer);
    const auto printed = printedLines(lines);

    // The recipe's title stands out; so does the heading of its comment.
    QFont titleFont = printer.pageFont();
    titleFont.setBold(true);
    titleFont.setPixelSize(std::max(1, qRound(printer.pageFont().pixelSize() * 1.3)));
    QFont headingFont = printer.pageFont();
    headingFont.setBold(true);
    const Face faces[] = {face(printer, rect, titleFont), face(printer, rect, printer.pageFont()),
                          face(printer, rect, headingFont)};
    auto faceOf = [&](const PrintedLine& l) -> const Face& {
        switch (l.kind) {
        case PrintedLineKind::Title:
            return faces[0];
        case PrintedLineKind::CommentHeading:
            return faces[2];
        case PrintedLineKind::Text:
            break;
        }
        return faces[1];
    };

    // Each line is drawn in its own rectangle, moved in by its leading blanks,
    // so that its wrapped rows continue under its first word. Rows are not
    // whole pixels high: heights add up in 1/64 pixel, each line taking its
    // rows times the pitch of its font.
    struct Placed {
        QString text;
        QRect box;
        long height = 0;
    };
    std::vector<Placed> placed;
    placed.reserve(printed.size());
    for (const auto& l : printed) {
        const Face& f = faceOf(l);
        const QFontMetricsF metrics(f.font);
        Placed p;
        p.text = QString::fromStdString(toUtf8(l.text));
        const int indent = std::min(rect.width() / 2,
                                    static_cast<int>(std::ceil(metrics.horizontalAdvance(QLatin1Char(' ')) *
                                                               static_cast<qreal>(l.indent))));
        p.box = QRect(rect.left() + indent, rect.top(), rect.width() - indent, rect.height());
        long rows = 1;
        if (!p.text.isEmpty() && metrics.horizontalAdvance(p.text) >= p.box.width())
            rows = 1 + std::max(
                           0L, std::lround((printer.measureText(p.box, p.text, f.font) - f.first) / f.pitch));
        p.height = rows * f.row;
        placed.push_back(std::move(p));
    }
    const long available =
        64L * (printer.pageSize().height() - (rect.top() - printer.device().printingOffset().y()));
    // A title or a comment heading is not left alone at the bottom of a page.
    const auto pages = splitPages(
        placed.size(), [&](std::size_t i) { return placed[i].height; }, available,
        [&](std::size_t i) { return printed[i].kind != PrintedLineKind::Text; });
    for (std::size_t p = 0; p < pages.size(); ++p) {
        long y = 64L * rect.top();
        for (std::size_t i = pages[p].begin; i < pages[p].end; ++i) {
            const Placed& line = placed[i];
            if (!line.text.isEmpty()) {
                QRect box = line.box;
                box.moveTop(static_cast<int>(y / 64));
                printer.WriteText(box, line.text, false, faceOf(printed[i]).font);
            }
            y += line.height;
        }
        if (p + 1 < pages.size())
            printer.NewPage();
    }
}

} // namespace snedar::ui
