/*
 * Feeds a list view from a vector of Windows-1251 titles and reports when the user picks a row
 * other than the one on display. Titles can run ahead of the view: append grows only m_titles, and
 * flush announces the rows between m_shown and its end. showCurrent records the displayed row in
 * m_shownRow, which keeps that row from being reported as chosen again.
 */
#include "ui/pages/ResultList.h"

#include <QItemSelectionModel>
#include <QListView>

#include "ui/ElidedTips.h"
#include "ui/QtPlatform.h"

namespace snedar::ui {

ResultList::ResultList(QListView* list) : QAbstractListModel(list), m_list(list) {
    // Titles longer than the pane end in "…" and show whole as a tip; no sideways scrolling.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->setItemDelegate(new ElidedTips(list, true));
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view creates its selection model when it is given a model, so the connection to
    // selectionChanged has to come after this.
    list->setModel(this);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_following && newlyChosen())
            emit chosen();
    });
    // Clicking a row that is already current and selected changes no selection, so clicks are
    // watched separately. This path does not look at m_following.
    connect(list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() != m_shownRow)
            emit chosen();
    });
}

int ResultList::currentRow() const {
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ResultList::setCurrentRow(int row) {
    // rowCount covers flushed rows only, so a title just appended cannot be made current before
    // flush. Any row out of range drops both the current row and the selection.
    if (row < 0 || row >= rowCount()) {
        m_list->selectionModel()->clear();
        return;
    }
    const QModelIndex at = index(row, 0);
    m_list->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(at);
}

bool ResultList::newlyChosen() const {
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() && m_list->selectionModel()->isSelected(current) && current.row() != m_shownRow;
}

void ResultList::setTitles(std::vector<std::string> cp1251Titles) {
    beginResetModel();
    m_titles = std::move(cp1251Titles);
    m_shown = m_titles.size();
    // A row number from the old list means nothing in the new one; keeping it would make the new
    // title at that row look already shown.
    m_shownRow = -1;
    endResetModel();
}

void ResultList::clear() {
    setTitles({});
}

void ResultList::append(const std::string& cp1251Title) {
    m_titles.push_back(cp1251Title);
}

void ResultList::flush() {
    // With nothing waiting, the range below would end before it starts, which beginInsertRows does
    // not allow. With 100 rows shown and 103 titles held, rows 100 to 102 are announced.
    if (m_shown == m_titles.size())
        return;
    beginInsertRows({}, static_cast<int>(m_shown), static_cast<int>(m_titles.size()) - 1);
    m_shown = m_titles.size();
    endInsertRows();
}

int ResultList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_shown);
}

QVariant ResultList::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return fromCp(m_titles[static_cast<std::size_t>(index.row())]);
}

std::string ResultList::currentTitle() const {
    const int row = currentRow();
    if (row < 0 || row >= rowCount())
        return {};
    return m_titles[static_cast<std::size_t>(row)];
}

// No value means no selected row, which callers can tell apart from a selected row whose title is
// empty.
std::optional<std::string> ResultList::selectedTitle() const {
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_list->selectionModel()->isSelected(current) || current.row() >= rowCount())
        return std::nullopt;
    return m_titles[static_cast<std::size_t>(current.row())];
}

// Without a current row the remembered one stays as it was.
std::optional<std::string> ResultList::showCurrent() {
    const int row = currentRow();
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    m_shownRow = row;
    return m_titles[static_cast<std::size_t>(row)];
}

} // namespace snedar::ui
