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
    auto* v = snedar::ui::pageColumn(this, "AdditivesPage");
    auto* h = new QHBoxLayout;
    h->setSpacing(0);

    Image11 = new QLabel(this);
    Image11->setObjectName("Image11");
    Image11->setFixedWidth(137);
    Image11->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    Image11->setScaledContents(true); // the panel's frame reaches down however tall the page is
    Image11->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    auto* over = new QVBoxLayout(Image11);
    over->setContentsMargins(8, 10, 8, 10);
    auto* note = new QLabel(u("Эти буквы на этикетках многих пищевых продуктов, сделаны специально для "
                              "потребителей, так как содержат ценную информацию. Эта таблица поможет Вам "
                              "расшифровать их значения."),
                            Image11);
    note->setObjectName("AdditivesNote");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    QFont nf = note->font();
    nf.setBold(true);
    note->setFont(nf);
    note->setStyleSheet(QStringLiteral("color: #202020;"));
    over->addWidget(note);
    over->addStretch(1);
    h->addWidget(Image11);

    SGecod = new QTableWidget(this);
    SGecod->setObjectName("SGecod");
    snedar::ui::setUpReferenceGrid(SGecod);
    SGecod->horizontalHeader()->setFixedHeight(24);
    QPalette p = SGecod->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    SGecod->setPalette(p);
    SGecod->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGecod->installEventFilter(this);
    h->addWidget(SGecod, 1);
    v->addLayout(h, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 3, 8, 3);
    auto* more = new QLabel(u("Подробно о пищевых добавках можно почитать здесь:"), this);
    bottom->addWidget(more);
    // Opens html/e.htm, as the help buttons do (wired with them).
    SpeedButton27 = snedar::ui::makeSpeedButton(this, "SpeedButton27", u("Пищевые добавки"));
    QFont lf = SpeedButton27->font();
    lf.setUnderline(true);
    lf.setBold(true);
    SpeedButton27->setFont(lf);
    SpeedButton27->setStyleSheet(QStringLiteral("QToolButton { color: #0000C0; border: none; }"
                                                "QToolButton:hover { color: #C00000; }"));
    bottom->addWidget(SpeedButton27);
    bottom->addStretch(1);
    v->addLayout(bottom);
}

void AdditivesPage::ECODEorganization() {
    snedar::TextGrid grid;
    snedar::ECODEorganization(grid);
    snedar::ui::showTextGrid(SGecod, grid, true);
    SGecod->clearSpans();
    for (int r = 0; r < SGecod->rowCount(); ++r) {
        if (!snedar::additiveTable()[r].isCategory())
            continue;
        // Category rows head their codes, across both columns: a long name
        // ("Подсластивающие вещества") was cut at the code column's edge.
        QFont f = SGecod->font();
        f.setBold(true);
        SGecod->item(r, 0)->setFont(f);
        const QTableWidgetItem* description = SGecod->item(r, 1);
        if (!description || description->text().isEmpty())
            SGecod->setSpan(r, 0, 1, 2);
    }
    fitColumns();
}

void AdditivesPage::fitColumns() {
    SGecod->setColumnWidth(1, std::max(0, SGecod->width() - 30 - SGecod->columnWidth(0)));
}

bool AdditivesPage::eventFilter(QObject* watched, QEvent* event) {
    // The window's rule, applied also when the grid gets its size late (a hidden page).
    if (watched == SGecod && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}
