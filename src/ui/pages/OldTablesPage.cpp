/*
 * Builds a page of old measures in one go: the constructor takes a heading and two sets of
 * Windows-1251 lines from the reference code and turns them into widgets. measureList makes a list
 * from each set, and a splitter holds the two side by side below the heading. No signal is
 * connected here, so picking a row does nothing beyond highlighting it.
 */
#include "ui/pages/OldTablesPage.h"

#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

#include "reference/Measures.h"
#include "ui/QtPlatform.h"
#include "ui/pages/PageKit.h"

namespace {

QListWidget* measureList(QWidget* parent, const char* name, const std::vector<std::string>& lines) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    // Background and text colour are both taken from the tool-tip roles, so they stay a matching
    // pair under whatever theme is active.
    QPalette p = l->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    l->setPalette(p);
    for (const auto& line : lines)
        l->addItem(snedar::ui::fromCp(line));
    // The list's own measure leaves the last letters clipped at the edge with
    // no scroll bar; a little more room brings the bar before that.
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setSizeHint(l->sizeHintForIndex(l->model()->index(i, 0)) + QSize(12, 0));
    return l;
}

} // namespace

OldTablesPage::OldTablesPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("OldTablesPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    Heading = new QLabel(snedar::ui::fromCp(snedar::oldMeasuresHeading()), this);
    Heading->setObjectName("OldTablesHeading");
    Heading->setTextFormat(Qt::PlainText); // the blanks set the second word over its list
    QFont f = Heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    Heading->setFont(f);
    Heading->setContentsMargins(6, 4, 6, 4);
    Heading->setAutoFillBackground(true);
    // A label fills no background by itself; the teal appears because auto fill was switched on
    // above.
    QPalette hp = Heading->palette();
    hp.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    hp.setColor(QPalette::WindowText, Qt::white);
    Heading->setPalette(hp);
    v->addWidget(Heading);

    OldTablesSplitter = snedar::ui::makeSplitter(Qt::Horizontal, this, "OldTablesSplitter");
    OldMeasures = measureList(OldTablesSplitter, "OldMeasures", snedar::oldMeasuresLeft());
    Comparative = measureList(OldTablesSplitter, "Comparative", snedar::oldMeasuresRight());
    OldTablesSplitter->addWidget(OldMeasures);
    OldTablesSplitter->addWidget(Comparative);
    // Stretch 0 against 1 gives extra width to the right list when the page grows, while the left
    // one stays near its starting 305 pixels.
    OldTablesSplitter->setStretchFactor(0, 0);
    OldTablesSplitter->setStretchFactor(1, 1);
    OldTablesSplitter->setSizes({305, 345});
    v->addWidget(OldTablesSplitter, 1);
}
