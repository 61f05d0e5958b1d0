#include "ui/pages/ResultList.h"

#include <QListWidget>

#include "ui/ElidedTips.h"
#include "ui/QtPlatform.h"

namespace snedar::ui {

ResultList::ResultList(QListWidget* list) : QObject(list), m_list(list) {
    // Titles longer than the pane end in "…" and show whole as a tip; no sideways scrolling.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    list->setItemDelegate(new ElidedTips(list, true));
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_following && newlyChosen())
            emit chosen();
    });
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_list->row(item) != m_shownRow)
            emit chosen();
    });
}

bool ResultList::newlyChosen() const {
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() && m_list->currentRow() != m_shownRow;
}

void ResultList::setTitles(std::vector<std::string> cp1251Titles) {
    m_titles = std::move(cp1251Titles);
    m_pending.clear();
    m_shownRow = -1;
    QStringList items;
    items.reserve(static_cast<qsizetype>(m_titles.size()));
    for (const auto& t : m_titles)
        items << fromCp(t);
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_list->addItems(items);
    m_list->setUpdatesEnabled(true);
}

void ResultList::clear() {
    setTitles({});
}

void ResultList::append(const std::string& cp1251Title) {
    m_titles.push_back(cp1251Title);
    m_pending << fromCp(cp1251Title);
}

void ResultList::flush() {
    if (m_pending.isEmpty())
        return;
    m_list->addItems(m_pending);
    m_pending.clear();
}

std::string ResultList::currentTitle() const {
    const int row = m_list->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_titles.size())
        return {};
    return m_titles[static_cast<std::size_t>(row)];
}

std::optional<std::string> ResultList::selectedTitle() const {
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return std::nullopt;
    const int row = m_list->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_titles.size())
        return std::nullopt;
    return m_titles[static_cast<std::size_t>(row)];
}

std::optional<std::string> ResultList::showCurrent() {
    const int row = m_list->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_titles.size())
        return std::nullopt;
    m_shownRow = row;
    return m_titles[static_cast<std::size_t>(row)];
}

} // namespace snedar::ui
