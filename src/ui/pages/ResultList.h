#pragma once

#include <QObject>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace snedar::ui {

// The titles a page lists: the list widget shows them, the Windows-1251 texts
// stay here row by row. A row is chosen when a click or a key makes it the
// selected current row other than the one shown; focus alone makes a row
// current without choosing it.
class ResultList : public QObject {
    Q_OBJECT
public:
    explicit ResultList(QListWidget* list);

    QListWidget* widget() const { return m_list; }
    void setTitles(std::vector<std::string> cp1251Titles);
    void clear();
    // Appended at once, shown at the next flush: thousands of single
    // insertions would each make the list lay itself out again.
    void append(const std::string& cp1251Title);
    void flush();
    const std::vector<std::string>& titles() const { return m_titles; }

    // The text of the current row; empty when there is none.
    std::string currentTitle() const;
    // The text of the current row when that row is selected.
    std::optional<std::string> selectedTitle() const;
    // The current row's text, remembered as the one shown.
    std::optional<std::string> showCurrent();
    // While off, rows made current are not taken as chosen (type-ahead).
    void setFollowing(bool on) { m_following = on; }

signals:
    void chosen();

private:
    bool newlyChosen() const;

    QListWidget* m_list;
    std::vector<std::string> m_titles;
    QStringList m_pending; // appended, not yet in the widget
    int m_shownRow = -1;
    bool m_following = true;
};

} // namespace snedar::ui
