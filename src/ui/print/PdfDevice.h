#pragma once

#include <QPageSize>
#include <memory>

#include "ui/print/PrintDevice.h"

class QPdfWriter;
class QSaveFile;

namespace snedar::ui {

// Pages into a PDF file. The whole sheet is printable; the file is replaced
// only when a job completes, never left half written.
class PdfDevice : public PrintDevice {
public:
    // standsInForPrinter: the file takes the place of a missing printer, and
    // the user is told where the pages went.
    explicit PdfDevice(QString path, bool standsInForPrinter = false, int dpi = 600,
                       QPageSize::PageSizeId size = QPageSize::A4);
    ~PdfDevice() override;

    int resolutionX() const override { return m_dpi; }
    int resolutionY() const override { return m_dpi; }
    QPoint printingOffset() const override { return {}; }
    QSize printableSize() const override { return m_sheet; }
    QSize physicalSize() const override { return m_sheet; }

    bool beginJob(const QString& documentTitle) override;
    bool jobOpen() const override { return m_open; }
    QPainter* painter() override;
    bool newSheet() override;
    bool endJob() override;
    void abortJob() override;

    QString description() const override { return m_path; }
    QString outputFile() const override { return m_standsIn ? m_path : QString(); }

private:
    void drop();

    QString m_path;
    bool m_standsIn;
    int m_dpi;
    QPageSize m_size;
    QSize m_sheet;
    QString m_title;
    bool m_open = false;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
};

} // namespace snedar::ui
