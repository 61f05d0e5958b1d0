#pragma once

#include <QWidget>

class QTableWidget;
class TForm1;

// "Совр. таблица весов": the modern weights table.
class WeightsPage : public QWidget {
    Q_OBJECT
public:
    explicit WeightsPage(TForm1& form, QWidget* parent = nullptr);

    // Start-up, step 13.
    void NewTabOrd();
    // The window's resize rule for the grid: the first column takes what the others leave.
    void fitColumns();

    QTableWidget* NewTab = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1& m_form;
};
