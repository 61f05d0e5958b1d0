#include "ui/pages/AdditivesPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "reference/Additives.h"
#include "ui/QtPlatform.h"
#include "ui/ReferenceGrid.h"
#include "ui/pages/PageKit.h"

using snedar::ui::u;

AdditivesPage::AdditivesPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("AdditivesPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* h = new QHBoxLayout;
    h->setSpacing(0);

    m_picture = new QLabel(this);
    m_picture->setObjectName("Image11");
    m_picture->setFixedWidth(137);
    m_picture->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_picture->setScaledContents(true); // the panel's frame reaches down however tall the page is
    m_picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    auto* over = new QVBoxLayout(m_picture);
    over->setContentsMargins(8, 10, 8, 10);
    auto* note = new QLabel(u("Эти буквы на этикетках многих пищевых продуктов, сделаны специально для "
                              "потребителей, так как содержат ценную информацию. Эта таблица поможет Вам "
                              "расшифровать их значения."),
                            m_picture);
    note->setObjectName("AdditivesNote");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    QFont nf = note->font();
    nf.setBold(true);
    note->setFont(nf);
    note->setStyleSheet(QStringLiteral("color: #202020;"));
    over->addWidget(note);
    over->addStretch(1);
    h->addWidget(m_picture);

    m_codesGrid = new QTableWidget(this);
    m_codesGrid->setObjectName("SGecod");
    snedar::ui::setUpReferenceGrid(m_codesGrid);
    m_codesGrid->horizontalHeader()->setFixedHeight(24);
    QPalette p = m_codesGrid->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    m_codesGrid->setPalette(p);
    m_codesGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_codesGrid->installEventFilter(this);
    h->addWidget(m_codesGrid, 1);
    v->addLayout(h, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 3, 8, 3);
    auto* more = new QLabel(u("Подробно о пищевых добавках можно почитать здесь:"), this);
    bottom->addWidget(more);
    // Opens html/e.htm, as the help buttons do (wired with them).
    m_helpButton = snedar::ui::makeSpeedButton(this, "SpeedButton27", u("Пищевые добавки"));
    QFont lf = m_helpButton->font();
    lf.setUnderline(true);
    lf.setBold(true);
    m_helpButton->setFont(lf);
    m_helpButton->setStyleSheet(QStringLiteral("QToolButton { color: #0000C0; border: none; }"
                                               "QToolButton:hover { color: #C00000; }"));
    bottom->addWidget(m_helpButton);
    bottom->addStretch(1);
    v->addLayout(bottom);
}

void AdditivesPage::ECODEorganization() {
    snedar::TextGrid grid;
    snedar::ECODEorganization(grid);
    snedar::ui::showTextGrid(m_codesGrid, grid, true);
    m_codesGrid->clearSpans();
    for (int r = 0; r < m_codesGrid->rowCount(); ++r) {
        if (!snedar::additiveTable()[r].isCategory())
            continue;
        // Category rows head their codes, across both columns: a long name
        // ("Подсластивающие вещества") was cut at the code column's edge.
        QFont f = m_codesGrid->font();
        f.setBold(true);
        m_codesGrid->item(r, 0)->setFont(f);
        const QTableWidgetItem* description = m_codesGrid->item(r, 1);
        if (!description || description->text().isEmpty())
            m_codesGrid->setSpan(r, 0, 1, 2);
    }
    fitColumns();
}

void AdditivesPage::fitColumns() {
    m_codesGrid->setColumnWidth(1, std::max(0, m_codesGrid->width() - 30 - m_codesGrid->columnWidth(0)));
}

bool AdditivesPage::eventFilter(QObject* watched, QEvent* event) {
    // The window's rule, applied also when the grid gets its size late (a hidden page).
    if (watched == m_codesGrid && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}
