#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace snedar::ui {
class PageContext;
}

// "Обновление": the database update and the ratings exchange.
class UpdatePage : public QWidget {
    Q_OBJECT
public:
    explicit UpdatePage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    QLabel* Image10 = nullptr;
    QPushButton* ButtonConnect = nullptr; // the database update
    QPushButton* SpeedButton46 = nullptr; // the ratings exchange

private:
    snedar::ui::PageContext& m_context;
};
