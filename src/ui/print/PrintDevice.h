#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

namespace snedar::ui {

// What the page printer needs of a printer: its measures in device pixels and
// one print job at a time under a document name.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    virtual int resolutionX() const = 0;
    virtual int resolutionY() const = 0;
    // From the corner of the physical sheet to the corner of the printable area.
    virtual QPoint printingOffset() const = 0;
    virtual QSize printableSize() const = 0;
    virtual QSize physicalSize() const = 0;

    // Opening a job sends nothing: the first drawing starts the output, so a
    // job aborted before any drawing leaves neither paper nor file.
    virtual bool beginJob(const QString& documentTitle) = 0;
    virtual bool jobOpen() const = 0;
    // The job's painter, origin at the corner of the printable area; null when
    // the output cannot be started.
    virtual QPainter* painter() = 0;
    virtual bool newSheet() = 0;
    // Completes the job; false when the output failed.
    virtual bool endJob() = 0;
    virtual void abortJob() = 0;

    // The printer's name, or the file the pages go to.
    virtual QString description() const = 0;
    // The file a print goes to when there is no printer; empty for a printer.
    virtual QString outputFile() const { return {}; }
};

} // namespace snedar::ui
