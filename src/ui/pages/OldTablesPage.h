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

    QLabel* Heading = nullptr;
    QSplitter* OldTablesSplitter = nullptr;
    QListWidget* OldMeasures = nullptr; // measures and weights, 305 pixels
    QListWidget* Comparative = nullptr; // comparative measures

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    snedar::ui::PageContext& m_context;
};
