/*
 * Shows a TextGrid in a table widget and shares the table's width among its columns. showTextGrid
 * replaces header and cells; fitColumnsToPage then measures the texts and leaves a ColumnFitter on
 * the table, which keeps the floors and repeats the fit at each resize of the viewport. Call
 * fitColumnsToPage after showTextGrid, because new texts are not measured until that call or the
 * next resize.
 */
#include "ui/ReferenceGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

#include "reference/TextGrid.h"
#include "ui/QtPlatform.h"

namespace snedar::ui {
namespace {

// Room a header or cell needs beside its text: the grid lines and margins.
constexpr int kPadding = 12;

// Finds a least and a wanted width for each column, then shares out the room left over. With least
// widths 100 and 100, wanted 150 and 250 and a viewport of 300, room is 100 and more is 200: the
// columns get 100 + 50 * 100 / 200 = 125 and 100 + 150 * 100 / 200 = 175.
void fitColumns(QTableWidget* table, const QList<int>& floors) {
    const int columns = table->columnCount();
    const QFontMetrics headerFont = table->horizontalHeader()->fontMetrics();
    const QFontMetrics cellFont = table->fontMetrics();
    auto textOf = [](QTableWidgetItem* i) { return i ? i->text() : QString(); };
    QList<int> least(columns), wanted(columns);
    for (int c = 0; c < columns; ++c) {
        // A column whose floor is missing or not positive starts from its present width.
        least[c] = c < floors.size() && floors[c] > 0 ? floors[c] : table->columnWidth(c);
        const int header = headerFont.horizontalAdvance(textOf(table->horizontalHeaderItem(c)));
        // A header is never cut («Углев., г»): a grid short of room scrolls instead.
        least[c] = std::max(least[c], header + kPadding);
        int need = header;
        for (int r = 0; r < table->rowCount(); ++r)
            need = std::max(need, cellFont.horizontalAdvance(textOf(table->item(r, c))));
        wanted[c] = std::max(least[c], need + kPadding);
    }
    int leastSum = 0, wantedSum = 0;
    for (int c = 0; c < columns; ++c) {
        leastSum += least[c];
        wantedSum += wanted[c];
    }
    // What the page has beyond the fixed widths goes to the columns that want
    // more, in proportion to how much more each wants.
    const int room = std::max(0, table->viewport()->width() - leastSum);
    const int more = wantedSum - leastSum;
    for (int c = 0; c < columns; ++c) {
        int width = wanted[c];
        // more is above room, which is at least 0, so the division is never by zero. It rounds
        // down, so the shares never add up to more than room; the product is taken in 64 bits
        // against overflow. When all wishes fit, each column keeps its wanted width.
        if (more > room)
            width = least[c] + static_cast<int>(static_cast<qint64>(wanted[c] - least[c]) * room / more);
        table->setColumnWidth(c, width);
    }
    auto tip = [](QTableWidgetItem* i, const QFontMetrics& fm, int width) {
        // An empty tooltip is set when the text fits, which removes one left from a narrower fit.
        if (i)
            i->setToolTip(fm.horizontalAdvance(i->text()) + kPadding > width ? i->text() : QString());
    };
    for (int c = 0; c < columns; ++c) {
        // Read back from the table, as the header may hold a section to its own minimum width.
        const int width = table->columnWidth(c);
        tip(table->horizontalHeaderItem(c), headerFont, width);
        for (int r = 0; r < table->rowCount(); ++r)
            tip(table->item(r, c), cellFont, width);
    }
}

// Fits the columns again when the room of the grid changes.
class ColumnFitter : public QObject {
public:
    static constexpr const char* kName = "columnFitter";
    explicit ColumnFitter(QTableWidget* table) : QObject(table), m_table(table) {
        setObjectName(kName);
        // The viewport is watched, not the table: its width is what the columns share, and it also
        // changes when a vertical scroll bar appears. As a child of the table, the fitter is
        // destroyed with it.
        table->viewport()->installEventFilter(this);
    }
    void setFloors(const QList<int>& floors) { m_floors = floors; }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            fitColumns(m_table, m_floors);
        // The event is only observed; the viewport still has to handle it.
        return false;
    }

private:
    QTableWidget* m_table;
    QList<int> m_floors;
};

} // namespace

void fitColumnsToPage(QTableWidget* table, const QList<int>& floors) {
    // No meta-object of its own: found by name.
    auto* fitter = static_cast<ColumnFitter*>(
        table->findChild<QObject*>(QString::fromLatin1(ColumnFitter::kName), Qt::FindDirectChildrenOnly));
    if (floors.isEmpty()) {
        // Deleting the fitter also removes its event filter; without one, the pointer is null and
        // nothing happens.
        delete fitter;
        return;
    }
    // A table has at most one fitter, so repeated calls replace the floors instead of adding
    // filters.
    if (!fitter)
        fitter = new ColumnFitter(table);
    fitter->setFloors(floors);
    fitColumns(table, floors);
}

void setUpReferenceGrid(QTableWidget* table) {
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Each cell stays on one line, which is what fitColumns measures.
    table->setWordWrap(false);
}

void showTextGrid(QTableWidget* table, const TextGrid& grid, bool applyWidths) {
    const int columns = grid.columnCount();
    // Row 0 is the header, so 5 data rows give 4 table rows; an empty grid gives 0, not -1.
    const int rows = grid.rowCount() > 0 ? grid.rowCount() - 1 : 0;
    table->setUpdatesEnabled(false);
    table->clearContents();
    table->setColumnCount(columns);
    table->setRowCount(rows);
    QStringList header;
    for (int c = 0; c < columns; ++c)
        header << (grid.rowCount() > 0 ? fromCp(grid.cell(c, 0)) : QString());
    table->setHorizontalHeaderLabels(header);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Table row r shows data row r + 1. The table takes ownership of the item in setItem.
            auto* item = new QTableWidgetItem(fromCp(grid.cell(c, r + 1)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(r, c, item);
        }
    }
    if (applyWidths) {
        for (int c = 0; c < columns; ++c) {
            if (grid.width(c) > 0)
                table->setColumnWidth(c, grid.width(c));
        }
    }
    table->setUpdatesEnabled(true);
}

} // namespace snedar::ui
