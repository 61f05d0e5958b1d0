/*
 * Writes the pages of one print job into a PDF file. beginJob only records the title; the first
 * call of painter() opens the file, the writer and the painter, and endJob closes them in reverse
 * order and commits the file. An aborted job, a new job or destruction discards unfinished output
 * through drop().
 */
#include "ui/print/PdfDevice.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace snedar::ui {

PdfDevice::PdfDevice(QString path, bool standsInForPrinter, int dpi, QPageSize::PageSizeId size)
    : m_path(std::move(path)), m_standsIn(standsInForPrinter), m_dpi(dpi), m_size(size),
      m_sheet(m_size.sizePixels(dpi)) {}

PdfDevice::~PdfDevice() {
    abortJob();
}

bool PdfDevice::beginJob(const QString& documentTitle) {
    drop();
    m_title = documentTitle;
    m_open = true;
    return true;
}

QPainter* PdfDevice::painter() {
    if (!m_open)
        return nullptr;
    if (m_painter)
        return m_painter.get();
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_file.reset();
        return nullptr;
    }
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(m_dpi);
    m_writer->setPageLayout(QPageLayout(m_size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    m_writer->setTitle(m_title);
    m_writer->setCreator(QStringLiteral("Снедарь"));
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
        // The job stays open after a failed start, so a later call tries again from the beginning.
        drop();
        return nullptr;
    }
    return m_painter.get();
}

bool PdfDevice::newSheet() {
    // False before the first painter() call, as no writer exists yet.
    return m_writer && m_writer->newPage();
}

bool PdfDevice::endJob() {
    if (!m_open)
        return false;
    bool ok = true;
    // A job in which nothing was drawn ends successfully without touching the file.
    if (m_painter) {
        ok = m_painter->end();
        m_painter.reset();
        m_writer.reset();
        ok = m_file->commit() && ok;
        m_file.reset();
    }
    m_open = false;
    return ok;
}

void PdfDevice::abortJob() {
    drop();
    m_open = false;
}

void PdfDevice::drop() {
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_writer.reset();
    // Without this the save file could still be committed; cancelling leaves the earlier file in
    // place.
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

} // namespace snedar::ui
