#pragma once

#include <QAbstractListModel>
#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "recipes/TitleIndex.h"

class QListView;

namespace snedar::ui {

// The quick search's title list: the index's titles are read once and a key
// stroke only chooses which of them the list shows, so the list's work does
// not grow with the collection; a row's text is made when it is drawn. Rows
// are chosen as ResultList's are: when a click or a key makes a row the
// selected current one other than the one shown.
class QuickTitles : public QAbstractListModel {
    Q_OBJECT
public:
    explicit QuickTitles(QListView* view);

    QListView* view() const { return m_view; }
    // The titles of the index that hold text, as ReceptList lists them; a
    // text shorter than two letters leaves the list as it is.
    LoadStatus listTitlesLike(const std::string& appFolder, const std::string& text, VolumeTable& table,
                              const Platform& platform);
    // Reads the index ahead of the first key stroke, when there is one.
    void preload(const std::string& appFolder) { m_index.preload(appFolder); }
    // Lists these titles instead (Windows-1251).
    void setTitles(std::vector<std::string> cp1251Titles);
    // What the list shows, row by row (Windows-1251).
    std::vector<std::string> titles() const;

    std::string currentTitle() const;
    std::optional<std::string> selectedTitle() const;
    // The current row's text, remembered as the one shown.
    std::optional<std::string> showCurrent();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void chosen();

private:
    std::string rowTitle(int row) const;
    int currentRow() const;
    bool newlyChosen() const;

    QListView* m_view;
    TitleList m_index;
    std::vector<int> m_rows;        // positions in m_index
    std::vector<std::string> m_own; // titles given by setTitles
    bool m_ownTitles = false;
    int m_shownRow = -1;
};

} // namespace snedar::ui
