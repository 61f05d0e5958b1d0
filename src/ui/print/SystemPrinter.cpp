/*
 * Prints through QPrinter, or picks a PDF device when the system has no printer. A job runs from
 * beginJob through painter and newSheet to endJob or abortJob: beginJob just marks it open, and
 * the QPainter is created on the first call to painter. Sizes and offsets are in device pixels at
 * the printer's resolution.
 */
#include "ui/print/SystemPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "ui/print/PdfDevice.h"

namespace snedar::ui {

SystemPrinterDevice::SystemPrinterDevice(const QString& printerName)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    m_printer->setPrinterName(printerName);
    // Keeps the painter's origin at the corner of the printable area, not of the paper.
    m_printer->setFullPage(false);
}

SystemPrinterDevice::~SystemPrinterDevice() {
    // A job still open is dropped, and the painter ends while its printer still exists.
    abortJob();
}

int SystemPrinterDevice::resolutionX() const {
    return m_printer->resolution();
}
int SystemPrinterDevice::resolutionY() const {
    return m_printer->resolution();
}

QPoint SystemPrinterDevice::printingOffset() const {
    return m_printer->pageRect(QPrinter::DevicePixel).toRect().topLeft() -
           m_printer->paperRect(QPrinter::DevicePixel).toRect().topLeft();
}

QSize SystemPrinterDevice::printableSize() const {
    return m_printer->pageRect(QPrinter::DevicePixel).toRect().size();
}
QSize SystemPrinterDevice::physicalSize() const {
    return m_printer->paperRect(QPrinter::DevicePixel).toRect().size();
}

// Drops any unfinished job first. Success here does not mean the printer has started; that shows
// when painter is called.
bool SystemPrinterDevice::beginJob(const QString& documentTitle) {
    abortJob();
    m_printer->setDocName(documentTitle);
    m_open = true;
    return true;
}

QPainter* SystemPrinterDevice::painter() {
    if (!m_open)
        return nullptr;
    if (!m_painter) {
        auto p = std::make_unique<QPainter>();
        // On failure nothing is stored, so a later call tries again.
        if (!p->begin(m_printer.get()))
            return nullptr;
        m_painter = std::move(p);
    }
    return m_painter.get();
}

bool SystemPrinterDevice::newSheet() {
    // False until painter has been called; the first page needs no call, as begin opens it.
    return m_painter && m_printer->newPage();
}

bool SystemPrinterDevice::endJob() {
    if (!m_open)
        return false;
    bool ok = true;
    if (m_painter) {
        // The painter has to end before the printer's state is read, since ending it completes the
        // job.
        ok = m_painter->end();
        m_painter.reset();
    }
    m_open = false;
    return ok && m_printer->printerState() != QPrinter::Error;
}

void SystemPrinterDevice::abortJob() {
    if (m_painter) {
        // Comes before end, which would otherwise finish the job normally.
        m_printer->abort();
        if (m_painter->isActive())
            m_painter->end();
        m_painter.reset();
    }
    m_open = false;
}

QString SystemPrinterDevice::description() const {
    return m_printer->printerName();
}

QString documentsFolder() {
    // Qt reads user-dirs.dirs as xdg-user-dir does, but names ~/Documents even
    // when there is no such folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString fallbackPdfPath(const QString& folder) {
    return QDir(folder).filePath(QString::fromUtf8("Снедарь - печать.pdf"));
}

std::unique_ptr<PrintDevice> systemPrintDevice(const QString& pdfFolder) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A system can have printers without a default one, so the first in the list is taken.
    if (info.isNull()) {
        const auto all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty())
            info = all.first();
    }
    if (info.isNull())
        return std::make_unique<PdfDevice>(fallbackPdfPath(pdfFolder), true);
    return std::make_unique<SystemPrinterDevice>(info.printerName());
}

} // namespace snedar::ui
