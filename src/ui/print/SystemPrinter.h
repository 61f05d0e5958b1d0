#pragma once

#include <memory>

#include "ui/print/PrintDevice.h"

class QPrinter;

namespace snedar::ui {

// The system's printer through QtPrintSupport (CUPS).
class SystemPrinterDevice : public PrintDevice {
public:
    explicit SystemPrinterDevice(const QString& printerName);
    ~SystemPrinterDevice() override;

    int resolutionX() const override;
    int resolutionY() const override;
    QPoint printingOffset() const override;
    QSize printableSize() const override;
    QSize physicalSize() const override;

    bool beginJob(const QString& documentTitle) override;
    bool jobOpen() const override { return m_open; }
    QPainter* painter() override;
    bool newSheet() override;
    bool endJob() override;
    void abortJob() override;
    QString description() const override;

private:
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    bool m_open = false;
};

// The user's documents folder, as xdg-user-dir DOCUMENTS names it; the home
// folder when that does not exist.
QString documentsFolder();

// The default printer; the first one set up when none is the default; with no
// printer at all, a PDF file on A4 in pdfFolder (the documents folder).
std::unique_ptr<PrintDevice> systemPrintDevice(const QString& pdfFolder = documentsFolder());

// Where the pages go when there is no printer.
QString fallbackPdfPath(const QString& folder);

} // namespace snedar::ui
