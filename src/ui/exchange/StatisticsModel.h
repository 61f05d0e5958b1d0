#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "exchange/Statistics.h"

// The rows of the statistics table (m_ratingsGrid) as a view reads them: five text
// columns under their headers, and one empty row when there is nothing.
class StatisticsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<snedar::StatRow> rows);
    const std::vector<snedar::StatRow>& rows() const { return m_rows; }
    // The cell (Windows-1251); empty past the data rows.
    const std::string& cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    std::vector<snedar::StatRow> m_rows;
};
