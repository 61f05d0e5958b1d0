#pragma once

#include <QAbstractListModel>
#include <optional>
#include <string>
#include <vector>

class QListView;

namespace snedar::ui {

// The titles a page lists, as the list view's model: the Windows-1251 texts
// stay here and a row's text is made only when the view draws it, so tens of
// thousands of results cost no widget items. A row is chosen when a click or
// a key makes it the selected current row other than the one shown; focus
// alone makes a row current without choosing it.
class ResultList : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ResultList(QListView* list);

    QListView* widget() const { return m_list; }
    void setTitles(std::vector<std::string> cp1251Titles);
    void clear();
    // Appended at once, shown at the next flush: the view lays itself out
    // once for a batch, not once a title.
    void append(const std::string& cp1251Title);
    void flush();
    // Every title, the ones not yet flushed among them.
    const std::vector<std::string>& titles() const { return m_titles; }

    // The text of the current row; empty when there is none.
    std::string currentTitle() const;
    // The text of the current row when that row is selected.
    std::optional<std::string> selectedTitle() const;
    // The current row's text, remembered as the one shown.
    std::optional<std::string> showCurrent();
    // While off, rows made current are not taken as chosen (type-ahead).
    void setFollowing(bool on) { m_following = on; }
    // Makes row current and selected, scrolled into view (-1: none).
    void setCurrentRow(int row);
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void chosen();

private:
    bool newlyChosen() const;

    QListView* m_list;
    std::vector<std::string> m_titles;
    std::size_t m_shown = 0; // rows the view has been told of; the rest await a flush
    int m_shownRow = -1;
    bool m_following = true;
};

} // namespace snedar::ui
