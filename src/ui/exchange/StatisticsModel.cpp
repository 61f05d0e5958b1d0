#include "ui/exchange/StatisticsModel.h"

#include "ui/QtPlatform.h"

void StatisticsModel::setRows(std::vector<snedar::StatRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const std::string& StatisticsModel::cell(int row, int column) const {
    // Returned by reference, so it has to outlive the call.
    static const std::string none;
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0 || column >= 5)
        return none;
    return m_rows[row].cells[column];
}

int StatisticsModel::rowCount(const QModelIndex& parent) const {
    // With no rows this reports 1, and cell(0, c) then falls outside m_rows and gives empty text.
    // A valid parent gets 0 because table cells have no children.
    return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(m_rows.size()));
}

int StatisticsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 5;
}

QVariant StatisticsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    return snedar::ui::fromCp(cell(index.row(), index.column()));
}

QVariant StatisticsModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* headers[] = {"Название", "Дата", "Баллы", "Голосов", "Сервер"};
    return section >= 0 && section < 5 ? QString::fromUtf8(headers[section]) : QVariant();
}
