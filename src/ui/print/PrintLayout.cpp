#include "ui/print/PrintLayout.h"

#include <QFontMetrics>
#include <QStringList>
#include <cmath>

#include "common/Cp1251.h"
#include "printing/PageSplit.h"
#include "ui/print/TRyPrinter.h"

namespace snedar::ui {

QRect printTextRect(const TRyPrinter& printer) {
    const int left = printer.XInches(1);
    const int top = printer.YInches(1);
    return QRect(left, top, printer.XInches(6) - left, printer.YInches(2) - top);
}

void layOutComposed(TRyPrinter& printer, const std::vector<std::string>& lines) {
    printer.StartReport();
    const QRect rect = printTextRect(printer);
    QStringList text;
    text.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& l : lines)
        text << QString::fromStdString(toUtf8(l));

    // Lines of a block stand one pitch apart, and rows are not whole pixels
    // high: heights add up in 1/64 pixel, each line taking its rows times the
    // pitch, which is never less than what it takes in the block. Most lines
    // fit on one row; only the longer ones are laid out to measure.
    const qreal first = printer.measureText(rect, QStringLiteral("X"));
    const qreal pitch = std::max<qreal>(1, printer.measureText(rect, QStringLiteral("X\nX")) - first);
    const long row = static_cast<long>(std::ceil(pitch * 64));
    const QFontMetricsF metrics(printer.pageFont());
    const qreal width = rect.width();
    auto height = [&](std::size_t i) -> long {
        const QString& line = text[static_cast<qsizetype>(i)];
        if (line.isEmpty() || (!line.contains(QLatin1Char('\t')) && metrics.horizontalAdvance(line) < width))
            return row;
        const long rows = 1 + std::max(0L, std::lround((printer.measureText(rect, line) - first) / pitch));
        return rows * row;
    };
    const long available =
        64L * (printer.pageSize().height() - (rect.top() - printer.device().printingOffset().y()));
    const auto pages = splitPages(lines.size(), height, available);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        QString block;
        for (std::size_t i = pages[p].begin; i < pages[p].end; ++i) {
            if (i > pages[p].begin)
                block += QLatin1String("\r\n");
            block += text[static_cast<qsizetype>(i)];
        }
        printer.WriteText(rect, block, false);
        if (p + 1 < pages.size())
            printer.NewPage();
    }
}

} // namespace snedar::ui
