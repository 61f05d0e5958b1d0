/*
 * Shows two columns of old measures under one heading; the constructor builds it all, and later
 * only resizing alters the split.
 */
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QSplitter;

namespace snedar::ui {
class PageContext;
}

// "Cтаринные таблицы": old measures.
class OldTablesPage : public QWidget {
    Q_OBJECT
public:
    explicit OldTablesPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    QLabel* m_heading = nullptr;
    QSplitter* m_columns = nullptr;
    QListWidget* m_oldMeasures = nullptr; // measures and weights, 305 pixels
    QListWidget* m_comparative = nullptr; // comparative measures

protected:
    // Watches m_columns, not the page, to share out gained width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    snedar::ui::PageContext& m_context;
};
