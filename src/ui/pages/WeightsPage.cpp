/*
 * Shows the reference table of weights in a grid that fills the width of the page. NewTabOrd
 * fetches the text, fills the grid and aligns it, then fitColumns sets the first column's width.
 * The event filter repeats that last step whenever the grid is resized.
 */
#include "ui/pages/WeightsPage.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "reference/Measures.h"
#include "ui/ReferenceGrid.h"
#include "ui/pages/PageKit.h"

WeightsPage::WeightsPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    auto* v = snedar::ui::pageColumn(this, "WeightsPage", {}, -1);
    NewTab = new QTableWidget(this);
    NewTab->setObjectName("NewTab");
    snedar::ui::setUpReferenceGrid(NewTab);
    QPalette p = NewTab->palette();
    // The grid borrows the tooltip colours of the current palette, for background and text
    // together so that they keep their contrast.
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    NewTab->setPalette(p);
    NewTab->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NewTab->installEventFilter(this);
    v->addWidget(NewTab);
}

void WeightsPage::NewTabOrd() {
    snedar::TextGrid grid;
    snedar::NewTabOrd(grid);
    snedar::ui::showTextGrid(NewTab, grid, true);
    // Has to follow showTextGrid, which fills the grid: the items are used here without a null
    // check. Column 0 keeps its own alignment.
    for (int r = 0; r < NewTab->rowCount(); ++r) {
        for (int c = 1; c < NewTab->columnCount(); ++c)
            NewTab->item(r, c)->setTextAlignment(Qt::AlignCenter);
    }
    for (int c = 1; c < NewTab->columnCount(); ++c)
        NewTab->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    fitColumns();
}

void WeightsPage::fitColumns() {
    // A resize can arrive before the table is filled, when these columns do not exist yet.
    if (NewTab->columnCount() < 4)
        return;
    const int rest = NewTab->columnWidth(1) + NewTab->columnWidth(2) + NewTab->columnWidth(3);
    // With a width of 600 and 300 taken by the other three columns, the first gets 270. The 30
    // pixels are held back from the columns, and a grid too narrow gives 0 rather than a negative
    // width.
    NewTab->setColumnWidth(0, std::max(0, NewTab->width() - 30 - rest));
}

bool WeightsPage::eventFilter(QObject* watched, QEvent* event) {
    // The window's rule, applied also when the grid gets its size late (a hidden page).
    if (watched == NewTab && event->type() == QEvent::Resize)
        fitColumns();
    // The event is only observed; it goes on to the grid as usual.
    return QWidget::eventFilter(watched, event);
}
