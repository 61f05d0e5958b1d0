/*
 * Recolours a text view through its palette and fixes its frame and scroll bars.
 */
#include "ui/pages/AboutStyle.h"

#include <QFrame>

#include "ui/ColorMemo.h"

namespace snedar::ui {

void styleAboutText(ColorMemo* view, const QColor& letters) {
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = view->palette();
    // Base takes the window colour, so the view blends into its page.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    p.setColor(QPalette::Text, letters);
    view->setPalette(p);
}

} // namespace snedar::ui
