/*
 * Backs a list view with titles from one of two sources: positions in the title index (m_rows) or
 * texts handed in (m_own), with m_ownTitles telling which one counts. A row's text is looked up
 * when asked for, so a new search swaps integers, not strings. A selection or a click emits
 * chosen(), and showCurrent() then records the row in m_shownRow, which keeps the same choice from
 * being announced twice.
 */
#include "ui/pages/QuickTitles.h"

#include <QItemSelectionModel>
#include <QListView>

#include "ui/QtPlatform.h"

namespace snedar::ui {

QuickTitles::QuickTitles(QListView* view) : QAbstractListModel(view), m_view(view) {
    view->setModel(this);
    // Must come after setModel, which gives the view a new selection model; a connection made to
    // an earlier one would hear nothing.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (newlyChosen())
            emit chosen();
    });
    connect(view, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() != m_shownRow)
            emit chosen();
    });
}

LoadStatus QuickTitles::listTitlesLike(const std::string& appFolder, const std::string& text,
                                       VolumeTable& table, const Platform& platform) {
    if (text.size() < 2)
        return LoadStatus::Ok;
    // A fatal refresh returns before the reset, so the rows already listed stay; when matching
    // gives no value, the list is emptied instead.
    if (m_index.refresh(appFolder, table, platform) == LoadStatus::Fatal)
        return LoadStatus::Fatal;
    auto rows = m_index.matching(text);
    beginResetModel();
    m_ownTitles = false;
    m_own.clear();
    m_rows = std::move(rows).value_or(std::vector<int>{});
    m_shownRow = -1;
    endResetModel();
    return LoadStatus::Ok;
}

void QuickTitles::setTitles(std::vector<std::string> cp1251Titles) {
    beginResetModel();
    m_ownTitles = true;
    m_own = std::move(cp1251Titles);
    m_rows.clear();
    // Row numbers now stand for other titles: had row 0 been shown before, choosing the new row 0
    // would otherwise be taken for a repeat.
    m_shownRow = -1;
    endResetModel();
}

std::vector<std::string> QuickTitles::titles() const {
    std::vector<std::string> out;
    for (int r = 0; r < rowCount(); ++r)
        out.push_back(rowTitle(r));
    return out;
}

std::string QuickTitles::rowTitle(int row) const {
    // Also catches the -1 that currentRow gives when there is no current line, so currentTitle is
    // then empty.
    if (row < 0 || row >= rowCount())
        return {};
    if (m_ownTitles)
        return m_own[static_cast<std::size_t>(row)];
    return std::string(m_index.title(m_rows[static_cast<std::size_t>(row)]));
}

int QuickTitles::currentRow() const {
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool QuickTitles::newlyChosen() const {
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() && m_view->selectionModel()->isSelected(current) && current.row() != m_shownRow;
}

std::string QuickTitles::currentTitle() const {
    return rowTitle(currentRow());
}

std::optional<std::string> QuickTitles::selectedTitle() const {
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || !m_view->selectionModel()->isSelected(current))
        return std::nullopt;
    return rowTitle(current.row());
}

std::optional<std::string> QuickTitles::showCurrent() {
    const int row = currentRow();
    if (row < 0)
        return std::nullopt;
    m_shownRow = row;
    return rowTitle(row);
}

int QuickTitles::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_ownTitles ? m_own.size() : m_rows.size());
}

QVariant QuickTitles::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return fromCp(rowTitle(index.row()));
}

} // namespace snedar::ui
