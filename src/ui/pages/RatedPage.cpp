#include "ui/pages/RatedPage.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Cp1251.h"
#include "ui/ColorMemo.h"
#include "ui/PageContext.h"
#include "ui/QtPlatform.h"
#include "ui/RatingDialog.h"
#include "ui/UserActions.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"
#include "userdata/RatingsStore.h"

using namespace snedar::ui;

namespace {

// Draws the grade column through the page, the other cells as usual.
class GradeDelegate : public QStyledItemDelegate {
public:
    GradeDelegate(const RatedPage& page, QObject* parent) : QStyledItemDelegate(parent), m_page(page) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.column() == 0)
            m_page.SGozDrawCell(painter, option, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
    }

private:
    const RatedPage& m_page;
};

} // namespace

RatedPage::RatedPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    auto* v = pageColumn(this, "RatedPage");

    Wallpaper2 = makeStrip(this, "Wallpaper2");
    SpeedButton14 = makeSpeedButton(Wallpaper2, "SpeedButton14", u("Изменить"), u("Изменить оценку"));
    SpeedButton15 = makeSpeedButton(Wallpaper2, "SpeedButton15", u("Удалить"), u("Удалить оценку"));
    SpeedButton32 = makeSpeedButton(Wallpaper2, "SpeedButton32", u("?"), u("Помощь по разделу"));
    addToStrip(Wallpaper2, SpeedButton14);
    addToStrip(Wallpaper2, SpeedButton15);
    stripLayout(Wallpaper2)->addWidget(SpeedButton32);
    v->addWidget(Wallpaper2);

    // The grid with the rating's comment under it, beside the recipe.
    Splitter2 = makeSplitter(Qt::Horizontal, this, "Splitter2");
    auto* left = makeSplitter(Qt::Vertical, Splitter2, "RatedGridSplitter");
    SGoz = new QTableWidget(1, 2, left);
    SGoz->setObjectName("SGoz");
    SGoz->setHorizontalHeaderLabels({u("Оц."), u("Название")});
    SGoz->verticalHeader()->hide();
    SGoz->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SGoz->verticalHeader()->setDefaultSectionSize(24);
    SGoz->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    SGoz->horizontalHeader()->setMinimumSectionSize(16);
    SGoz->horizontalHeader()->setStretchLastSection(false);
    SGoz->horizontalHeader()->setHighlightSections(false);
    // The grade pictures need 24 pixels; the header "Оц." may need more in a larger font.
    SGoz->setColumnWidth(0, std::max(24, SGoz->horizontalHeader()->sectionSizeHint(0)));
    SGoz->setColumnWidth(1, 192);
    SGoz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGoz->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGoz->setSelectionMode(QAbstractItemView::SingleSelection);
    SGoz->setWordWrap(false);
    SGoz->setItemDelegate(new GradeDelegate(*this, SGoz));
    SGoz->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int g = 1; g <= 5; ++g)
        gradeIcons.push_back(gradeIcon(g));

    auto* commentBox = new QWidget(left);
    auto* cv = new QVBoxLayout(commentBox);
    cv->setContentsMargins(0, 2, 0, 0);
    cv->setSpacing(1);
    auto* commentCaption = new QLabel(u("Комментарий к оценке:"), commentBox);
    Memo4 = new QPlainTextEdit(commentBox);
    Memo4->setObjectName("Memo4");
    Memo4->setReadOnly(true);
    cv->addWidget(commentCaption);
    cv->addWidget(Memo4, 1);
    left->addWidget(SGoz);
    left->addWidget(commentBox);
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 1);

    Memo5 = makeRecipeView(Splitter2, "Memo5", false);
    Splitter2->addWidget(left);
    Splitter2->addWidget(Memo5);
    // The grid widens with the window too, by a third of what it gains.
    shareSplitter(Splitter2, {244, 400});
    v->addWidget(Splitter2, 1);

    SGozMenu = new QMenu(SGoz);
    SGozMenu->setObjectName("PopupMenuSGoz");
    QAction* change = SGozMenu->addAction(u("Изменить"));
    QAction* remove = SGozMenu->addAction(u("Удалить"));
    connect(change, &QAction::triggered, this, &RatedPage::SpeedButton8Click);
    connect(remove, &QAction::triggered, this, &RatedPage::SpeedButton7Click);
    connect(SGoz, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { SGozMenu->popup(SGoz->viewport()->mapToGlobal(p)); });

    connect(SpeedButton14, &QToolButton::clicked, this, &RatedPage::SpeedButton8Click);
    connect(SpeedButton15, &QToolButton::clicked, this, &RatedPage::SpeedButton7Click);
    connect(SGoz, &QTableWidget::currentCellChanged, this, [this] { SGozClick(); });
    connect(SGoz, &QTableWidget::cellDoubleClicked, this, [this] { SpeedButton8Click(); });
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] { Splitter2Moved(); });
}

std::string RatedPage::cellText(int row, int column) const {
    QTableWidgetItem* item = row >= 0 ? SGoz->item(row, column) : nullptr;
    return item ? snedar::cp1251(item->text().toStdString()) : std::string();
}

void RatedPage::loadRatedGrid() {
    const auto ratings = snedar::LoadRatings(m_context.appFolder());
    {
        const QSignalBlocker quiet(SGoz);
        SGoz->clearContents();
        const int rows = ratings && !ratings->empty() ? static_cast<int>(ratings->size()) : 1;
        SGoz->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            const bool filled = ratings && r < static_cast<int>(ratings->size());
            SGoz->setItem(r, 0, new QTableWidgetItem(filled ? fromCp((*ratings)[r].grade) : QString()));
            SGoz->setItem(r, 1, new QTableWidgetItem(filled ? fromCp((*ratings)[r].title) : QString()));
        }
        // The empty row of an empty list stays unselected: there is nothing to choose.
        if (ratings && !ratings->empty())
            SGoz->setCurrentCell(0, 1);
        else
            SGoz->setCurrentCell(-1, -1);
    }
    SGozClick();
    SGoz->setFocus();
}

void RatedPage::SGozClick() {
    const std::string title = cellText(SGoz->currentRow(), 1);
    if (title.empty()) {
        Memo4->clear();
        Memo5->clearLines();
        return;
    }
    m_context.showRecipe(snedar::ui::RecipeView::Rated, title);
    Memo4->clear();
    if (auto r = snedar::FindRating(m_context.appFolder(), title))
        Memo4->setPlainText(fromCpLines(r->comment));
}

void RatedPage::SGozDrawCell(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, SGoz->palette().color(QPalette::Window));
    const int grade = snedar::gradeNumber(snedar::cp1251(index.data().toString().toStdString()));
    if (grade > 0)
        painter->drawPixmap(cell.left() + 3, cell.top() + 3, gradeIcons[grade - 1]);
    if (option.state & QStyle::State_HasFocus) {
        QPen pen(option.palette.color(QPalette::WindowText), 1, Qt::DotLine);
        painter->setPen(pen);
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

void RatedPage::changeRating() {
    const int row = SGoz->currentRow();
    const std::string title = cellText(row, 1);
    if (title.empty())
        return;
    TOzenka dialog(m_context.appFolder(), m_context.platform(), &m_context.mainWindow());
    dialog.setTitle(title);
    dialog.setGrade(snedar::gradeNumber(cellText(row, 0)));
    std::vector<std::string> comment;
    for (const QString& l : Memo4->toPlainText().split('\n'))
        comment.push_back(snedar::cp1251(l.toStdString()));
    if (Memo4->toPlainText().isEmpty())
        comment.clear();
    dialog.setCommentLines(comment);
    dialog.exec();
    loadRatedGrid();
}

void RatedPage::deleteRating() {
    const std::string title = cellText(SGoz->currentRow(), 1);
    if (title.empty())
        return;
    (void)snedar::DeleteRating(m_context.appFolder(), title, m_context.platform()); // a failure is told by it
    loadRatedGrid();
}

void RatedPage::Splitter2Moved() {
    SGoz->setColumnWidth(1, std::max(0, SGoz->width() - SGoz->columnWidth(0) - 25));
}
