#pragma once

#include <QWidget>
#include <functional>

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

    QLabel* m_picture = nullptr;
    QPushButton* m_connectButton = nullptr;  // the database update
    QPushButton* m_exchangeButton = nullptr; // the ratings exchange

    // The update window, modal; db/base.ndx goes whatever follows.
    void ButtonConnectClick() { openUpdateWindow(); }
    // "Перезапуск" of the update window: by default the program ends in order and starts anew.
    std::function<void()> restart;

    void openUpdateWindow();

private:
    snedar::ui::PageContext& m_context;
};
