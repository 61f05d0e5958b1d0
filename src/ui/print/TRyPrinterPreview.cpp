/*
 * Finishes the pages first, then shows them in a maximized modal preview until it closes.
 */
#include "ui/print/TRyPreviewFrm.h"
#include "ui/print/TRyPrinter.h"

namespace snedar::ui {

void TRyPrinter::ShowPreview(QWidget* parent) {
    FinishPages();
    TRyPreviewFrm preview(*this, parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

} // namespace snedar::ui
