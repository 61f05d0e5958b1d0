#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "reference/TextGrid.h"

class QListWidget;
class QTableWidget;

namespace snedar::ui {
class PageContext;
}

// "Калории": calorie tables by section.
class CaloriesPage : public QWidget {
    Q_OBJECT
public:
    explicit CaloriesPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // The section list afresh and section 1; whenever the page is shown.
    void InitialCalory();
    // Section k (from 1) in the grid; a table that cannot be opened leaves it as it was.
    void OutCalory(int k);

    QListWidget* m_sectionList = nullptr; // sections, on the picture FON3
    QTableWidget* kalG = nullptr;         // the chosen section's table

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ListBox14Click(int row) { showSection(row); }

    void showSection(int row);

    snedar::ui::PageContext& m_context;
    std::vector<std::string> m_sections;
    snedar::TextGrid m_grid;
    bool m_filling = false;
};
