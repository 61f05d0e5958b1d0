/*
 * Shows the user's ratings in a two-column grid, with the rating's comment below and the recipe
 * beside it. The ratings store is the source of truth: loadRatedGrid fills the grid from it, and
 * both changing and deleting a rating end by loading it again. The title in column 1 is the key
 * that ties a row to its recipe, its comment and its stored rating. Each move of the current cell
 * runs showChosenRating, which also fills the comment that changeRating later hands to the dialog.
 * An empty title stands for "no rating here", and the methods that act on a row stop or clear on
 * it.
 */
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
    // Holds the page by reference: the delegate belongs to the grid, which lives inside the page,
    // so the page is there whenever a cell is painted.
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
    setObjectName("RatedPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_buttonStrip = makeStrip(this, "Wallpaper2");
    m_changeButton = makeSpeedButton(m_buttonStrip, "SpeedButton14", u("Изменить"), u("Изменить оценку"));
    m_deleteButton = makeSpeedButton(m_buttonStrip, "SpeedButton15", u("Удалить"), u("Удалить оценку"));
    m_helpButton = makeSpeedButton(m_buttonStrip, "SpeedButton32", u("?"), u("Помощь по разделу"));
    addToStrip(m_buttonStrip, m_changeButton);
    addToStrip(m_buttonStrip, m_deleteButton);
    stripLayout(m_buttonStrip)->addWidget(m_helpButton);
    v->addWidget(m_buttonStrip);

    // The grid with the rating's comment under it, beside the recipe.
    m_gridAndRecipe = makeSplitter(Qt::Horizontal, this, "Splitter2");
    auto* left = makeSplitter(Qt::Vertical, m_gridAndRecipe, "RatedGridSplitter");
    // One blank row from the start, the same look loadRatedGrid gives to an empty list.
    m_ratingsGrid = new QTableWidget(1, 2, left);
    m_ratingsGrid->setObjectName("SGoz");
    m_ratingsGrid->setHorizontalHeaderLabels({u("Оц."), u("Название")});
    m_ratingsGrid->verticalHeader()->hide();
    m_ratingsGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ratingsGrid->verticalHeader()->setDefaultSectionSize(24);
    m_ratingsGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_ratingsGrid->horizontalHeader()->setMinimumSectionSize(16);
    m_ratingsGrid->horizontalHeader()->setStretchLastSection(false);
    m_ratingsGrid->horizontalHeader()->setHighlightSections(false);
    // The grade pictures need 24 pixels; the header "Оц." may need more in a larger font.
    m_ratingsGrid->setColumnWidth(0, std::max(24, m_ratingsGrid->horizontalHeader()->sectionSizeHint(0)));
    m_ratingsGrid->setColumnWidth(1, 192);
    m_ratingsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ratingsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ratingsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ratingsGrid->setWordWrap(false);
    // The grid does not take ownership through setItemDelegate, so it is also passed as the
    // parent, which deletes the delegate with it.
    m_ratingsGrid->setItemDelegate(new GradeDelegate(*this, m_ratingsGrid));
    m_ratingsGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The pictures must be added in grade order, since SGozDrawCell finds them by position: grade
    // 1 at index 0, grade 5 at index 4.
    for (int g = 1; g <= 5; ++g)
        m_gradeIcons.push_back(gradeIcon(g));

    auto* commentBox = new QWidget(left);
    auto* cv = new QVBoxLayout(commentBox);
    cv->setContentsMargins(0, 2, 0, 0);
    cv->setSpacing(1);
    auto* commentCaption = new QLabel(u("Комментарий к оценке:"), commentBox);
    m_ratingComment = new QPlainTextEdit(commentBox);
    m_ratingComment->setObjectName("Memo4");
    m_ratingComment->setReadOnly(true);
    cv->addWidget(commentCaption);
    cv->addWidget(m_ratingComment, 1);
    left->addWidget(m_ratingsGrid);
    left->addWidget(commentBox);
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 1);

    m_recipe = makeRecipeView(m_gridAndRecipe, "Memo5", false);
    // Stretch factors and sizes below go by position, so the grid side has to be added before the
    // recipe.
    m_gridAndRecipe->addWidget(left);
    m_gridAndRecipe->addWidget(m_recipe);
    // The grid widens with the window too, by a third of what it gains.
    m_gridAndRecipe->setStretchFactor(0, 1);
    m_gridAndRecipe->setStretchFactor(1, 2);
    m_gridAndRecipe->setSizes({244, 400});
    v->addWidget(m_gridAndRecipe, 1);

    m_gridMenu = new QMenu(m_ratingsGrid);
    m_gridMenu->setObjectName("PopupMenuSGoz");
    QAction* change = m_gridMenu->addAction(u("Изменить"));
    QAction* remove = m_gridMenu->addAction(u("Удалить"));
    connect(change, &QAction::triggered, this, &RatedPage::SpeedButton8Click);
    connect(remove, &QAction::triggered, this, &RatedPage::SpeedButton7Click);
    // A scroll area reports the menu position in its viewport's coordinates; mapping it from the
    // grid itself would shift the menu by the header's height.
    connect(m_ratingsGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_gridMenu->popup(m_ratingsGrid->viewport()->mapToGlobal(p)); });

    connect(m_changeButton, &QToolButton::clicked, this, &RatedPage::SpeedButton8Click);
    connect(m_deleteButton, &QToolButton::clicked, this, &RatedPage::SpeedButton7Click);
    // Fires for keys as well as clicks, and also for a move between the two columns of one row,
    // which shows the same title again.
    connect(m_ratingsGrid, &QTableWidget::currentCellChanged, this, [this] { SGozClick(); });
    connect(m_ratingsGrid, &QTableWidget::cellDoubleClicked, this, [this] { SpeedButton8Click(); });
    connect(m_gridAndRecipe, &QSplitter::splitterMoved, this, [this] { Splitter2Moved(); });
}

std::string RatedPage::cellText(int row, int column) const {
    // No current row (-1) and a cell without an item both give an empty text, so callers need only
    // test for an empty title.
    QTableWidgetItem* item = row >= 0 ? m_ratingsGrid->item(row, column) : nullptr;
    return item ? snedar::cp1251(item->text().toStdString()) : std::string();
}

void RatedPage::loadRatedGrid() {
    const auto ratings = snedar::LoadRatings(m_context.appFolder());
    {
        // Refilling changes the current cell, which would run SGozClick on half-filled rows. The
        // signals stay blocked to the end of this block, and one explicit call follows it.
        const QSignalBlocker quiet(m_ratingsGrid);
        m_ratingsGrid->clearContents();
        // Never less than one row: three ratings give 3, while an empty or unreadable store gives
        // 1, left blank by the filled test below.
        const int rows = ratings && !ratings->empty() ? static_cast<int>(ratings->size()) : 1;
        m_ratingsGrid->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            const bool filled = ratings && r < static_cast<int>(ratings->size());
            m_ratingsGrid->setItem(r, 0,
                                   new QTableWidgetItem(filled ? fromCp((*ratings)[r].grade) : QString()));
            m_ratingsGrid->setItem(r, 1,
                                   new QTableWidgetItem(filled ? fromCp((*ratings)[r].title) : QString()));
        }
        // The empty row of an empty list stays unselected: there is nothing to choose.
        if (ratings && !ratings->empty())
            m_ratingsGrid->setCurrentCell(0, 1);
        else
            m_ratingsGrid->setCurrentCell(-1, -1);
    }
    // Needed for the empty list too: with no current row the title is empty, and the old recipe
    // and comment are cleared. After a reload the first rating is the current one, not the one
    // worked on before.
    SGozClick();
    m_ratingsGrid->setFocus();
}

void RatedPage::showChosenRating() {
    const std::string title = cellText(m_ratingsGrid->currentRow(), 1);
    if (title.empty()) {
        m_ratingComment->clear();
        m_recipe->clearLines();
        return;
    }
    m_context.showRecipe(snedar::ui::RecipeView::Rated, title);
    // Cleared before the lookup, so a title without a stored rating does not keep the comment of
    // the previous row.
    m_ratingComment->clear();
    if (auto r = snedar::FindRating(m_context.appFolder(), title)) {
        QStringList lines;
        for (const auto& l : r->comment)
            lines << fromCp(l);
        m_ratingComment->setPlainText(lines.join('\n'));
    }
}

void RatedPage::SGozDrawCell(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect cell = option.rect;
    painter->save();
    // The background is the window colour even in a selected row, so the selection's highlight
    // does not reach the grade column.
    painter->fillRect(cell, m_ratingsGrid->palette().color(QPalette::Window));
    const int grade = snedar::gradeNumber(snedar::cp1251(index.data().toString().toStdString()));
    // Grade 4 draws m_gradeIcons[3]. The blank row must yield 0 here, and no grade may exceed 5,
    // the number of pictures loaded.
    if (grade > 0)
        painter->drawPixmap(cell.left() + 3, cell.top() + 3, m_gradeIcons[grade - 1]);
    if (option.state & QStyle::State_HasFocus) {
        QPen pen(option.palette.color(QPalette::WindowText), 1, Qt::DotLine);
        painter->setPen(pen);
        // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
        // height; taking one off keeps the right and bottom edges inside the cell.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // The painter goes on to other cells, so the dotted pen must not remain set.
    painter->restore();
}

void RatedPage::changeRating() {
    const int row = m_ratingsGrid->currentRow();
    const std::string title = cellText(row, 1);
    if (title.empty())
        return;
    RatingDialog dialog(m_context.appFolder(), m_context.platform(), &m_context.mainWindow());
    dialog.setTitle(title);
    dialog.setGrade(snedar::gradeNumber(cellText(row, 0)));
    std::vector<std::string> comment;
    // The text comes from the comment box, not the store, so it is right only while the box shows
    // the current row's rating.
    for (const QString& l : m_ratingComment->toPlainText().split('\n'))
        comment.push_back(snedar::cp1251(l.toStdString()));
    // Splitting an empty text gives one empty line, not none; without this a rating with no
    // comment would reach the dialog with a one-line comment.
    if (m_ratingComment->toPlainText().isEmpty())
        comment.clear();
    dialog.setCommentLines(comment);
    dialog.exec();
    // Reloads however the dialog was closed, as its result is not looked at.
    loadRatedGrid();
}

void RatedPage::deleteRating() {
    const std::string title = cellText(m_ratingsGrid->currentRow(), 1);
    if (title.empty())
        return;
    (void)snedar::DeleteRating(m_context.appFolder(), title, m_context.platform()); // a failure is told by it
    // Runs even after a failed deletion, so the grid shows what the store really holds.
    loadRatedGrid();
}

void RatedPage::fitTitleColumn() {
    // The title takes what the grade column and a reserve of 25 pixels leave: a grid of 300 with a
    // grade column of 24 gives 251. A very narrow grid gives 0, not a negative width.
    m_ratingsGrid->setColumnWidth(1,
                                  std::max(0, m_ratingsGrid->width() - m_ratingsGrid->columnWidth(0) - 25));
}
