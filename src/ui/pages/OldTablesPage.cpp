#include "ui/pages/OldTablesPage.h"

#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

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

    m_heading = new QLabel(snedar::ui::fromCp(snedar::oldMeasuresHeading()), this);
    m_heading->setObjectName("OldTablesHeading");
    m_heading->setTextFormat(Qt::PlainText); // the blanks set the second word over its list
    QFont f = m_heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    m_heading->setFont(f);
    m_heading->setContentsMargins(6, 4, 6, 4);
    m_heading->setAutoFillBackground(true);
    QPalette hp = m_heading->palette();
    hp.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    hp.setColor(QPalette::WindowText, Qt::white);
    m_heading->setPalette(hp);
    v->addWidget(m_heading);

    m_columns = snedar::ui::makeSplitter(Qt::Horizontal, this, "OldTablesSplitter");
    m_oldMeasures = measureList(m_columns, "OldMeasures", snedar::oldMeasuresLeft());
    m_comparative = measureList(m_columns, "Comparative", snedar::oldMeasuresRight());
    m_columns->addWidget(m_oldMeasures);
    m_columns->addWidget(m_comparative);
    // A wider window widens the measures too, up to what their longest line
    // needs, so a maximised window shows them without scrolling.
    int widest = 0;
    for (int i = 0; i < m_oldMeasures->count(); ++i)
        widest =
            std::max(widest, m_oldMeasures->sizeHintForIndex(m_oldMeasures->model()->index(i, 0)).width());
    m_oldMeasures->setMaximumWidth(std::max(305, widest + 2 * m_oldMeasures->frameWidth() +
                                                     m_oldMeasures->verticalScrollBar()->sizeHint().width()));
    m_columns->setStretchFactor(0, 0);
    m_columns->setStretchFactor(1, 1);
    m_columns->setSizes({305, 345});
    m_columns->installEventFilter(this);
    v->addWidget(m_columns, 1);
}

bool OldTablesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_columns && event->type() == QEvent::Resize) {
        // Of width the window gains, the measures take half until their
        // longest line fits; until the window changes size they keep 305 pixels.
        const int windowWidth = window()->width();
        const QVariant before = m_columns->property("windowWidth");
        m_columns->setProperty("windowWidth", windowWidth);
        const int delta = before.isValid() ? windowWidth - before.toInt() : 0;
        const QList<int> sizes = m_columns->sizes();
        if (delta != 0 && sizes.size() == 2) {
            const int width = static_cast<QResizeEvent*>(event)->size().width();
            const int left = std::clamp(sizes[0] + delta / 2, 40, m_oldMeasures->maximumWidth());
            m_columns->setSizes({left, std::max(1, width - left - m_columns->handleWidth())});
        }
    }
    return QWidget::eventFilter(watched, event);
}
