#pragma once

#include <QWidget>

class QTableWidget;

namespace snedar::ui {
class PageContext;
}

// "Совр. таблица весов": the modern weights table.
class WeightsPage : public QWidget {
    Q_OBJECT
public:
    explicit WeightsPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // Start-up, the reference tables.
    void NewTabOrd();
    // The window's resize rule for the grid: the first column takes what the others leave.
    void fitColumns();

    QTableWidget* NewTab = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    snedar::ui::PageContext& m_context;
};
