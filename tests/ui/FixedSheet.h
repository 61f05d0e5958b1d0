/*
 * An in-memory printer that keeps what was painted, so tests can look at the sheets. beginJob
 * opens a job, the first painter call starts sheet one, newSheet moves on to the next image, and
 * endJob or abortJob ends the painting and counts the outcome. Sheets and titles pile up across
 * jobs.
 */
#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "ui/print/PrintDevice.h"

namespace snedar::test {

using snedar::ui::PrintDevice;

// A printer with a fixed sheet at 100 pixels per inch, 8.5 x 14 inches, the
// printable area 25/30 pixels in from the corner. Each printed sheet is an image.
constexpr int kPhysW = 850, kPhysH = 1400, kPrintW = 800, kPrintH = 1340;
class FixedSheet : public PrintDevice {
public:
    int resolutionX() const override { return 100; }
    int resolutionY() const override { return 100; }
    QPoint printingOffset() const override { return {25, 30}; }
    QSize printableSize() const override { return {kPrintW, kPrintH}; }
    QSize physicalSize() const override { return {kPhysW, kPhysH}; }

    bool beginJob(const QString& title) override {
        titles << title;
        open = true;
        return true;
    }
    bool jobOpen() const override { return open; }
    // The first sheet is made on demand, so a job that paints nothing leaves no image. Null means
    // no open job or refused output.
    QPainter* painter() override {
        if (!open || refuseOutput)
            return nullptr;
        if (!painting) {
            startSheet();
            painting = true;
        }
        return &canvas;
    }
    bool newSheet() override {
        // With one sheet stored, failOnSheet = 2 refuses the next one and leaves the current
        // painter active. The default 0 never matches, as the count starts at 1.
        if (failOnSheet == static_cast<int>(sheets.size()) + 1)
            return false;
        // The painter must let go before startSheet grows the vector, which may move the image it
        // paints on.
        canvas.end();
        startSheet();
        return true;
    }
    bool endJob() override {
        finishOutput();
        open = false;
        ++ended;
        return true;
    }
    void abortJob() override {
        finishOutput();
        open = false;
        ++aborted;
    }
    QString description() const override { return QStringLiteral("fixed"); }
    ~FixedSheet() override {
        if (atEnd)
            atEnd(*this);
    }

    QStringList titles;
    std::vector<QImage> sheets;
    int ended = 0;
    int aborted = 0;
    int failOnSheet = 0; // the sheet newSheet refuses to start
    bool refuseOutput = false;
    std::function<void()> onSheet;
    std::function<void(const FixedSheet&)> atEnd; // the owner is gone

private:
    void startSheet() {
        sheets.emplace_back(printableSize(), QImage::Format_RGB32);
        sheets.back().fill(Qt::white);
        canvas.begin(&sheets.back());
        if (onSheet)
            onSheet();
    }
    void finishOutput() {
        if (canvas.isActive())
            canvas.end();
        painting = false;
    }
    bool open = false;
    bool painting = false;
    QPainter canvas;
};

} // namespace snedar::test
