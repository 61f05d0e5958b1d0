/*
 * Finishes the recorded pages, then shows them maximized; exec() returns only once the preview is
 * closed.
 */
#include "ui/print/PagePrinter.h"
#include "ui/print/PrintPreview.h"

namespace snedar::ui {

void PagePrinter::ShowPreview(QWidget* parent) {
    FinishPages();
    PrintPreview preview(*this, parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

} // namespace snedar::ui
