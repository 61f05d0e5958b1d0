#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;
class QToolButton;

namespace snedar::ui {
class PageContext;
}

// "-номера": food-additive codes.
class AdditivesPage : public QWidget {
    Q_OBJECT
public:
    explicit AdditivesPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // Start-up, the reference tables.
    void ECODEorganization();
    // The window's resize rule for the grid: column 1 takes what column 0 leaves.
    void fitColumns();

    QLabel* m_picture = nullptr;         // picture of the page, the note over it
    QTableWidget* m_codesGrid = nullptr; // the additive codes
    QToolButton* m_helpButton = nullptr; // "Пищевые добавки": html/e.htm

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    snedar::ui::PageContext& m_context;
};
