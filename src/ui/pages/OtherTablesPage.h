#pragma once

#include <QWidget>
#include <vector>

#include "reference/ExtraTables.h"
#include "reference/TextGrid.h"

class QListWidget;
class QSplitter;
class QTableWidget;

namespace snedar::ui {
class PageContext;
}

// "Другие": further tables of any shape.
class OtherTablesPage : public QWidget {
    Q_OBJECT
public:
    explicit OtherTablesPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // Start-up: the list of tables, db/table.inf.
    void LoadTabe();
    // The table of entry row of the list (from 0).
    void showTable(int row);

    QListWidget* m_tableNames = nullptr; // table names
    QSplitter* m_columns = nullptr;
    QTableWidget* m_table = nullptr; // the table, on the picture FON1

protected:
    void showEvent(QShowEvent* event) override;

private:
    snedar::ui::PageContext& m_context;
    std::vector<snedar::TableEntry> m_tables;
    snedar::TextGrid m_grid;
    bool m_filling = false;
};
