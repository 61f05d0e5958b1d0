#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class TForm1;

// "Обновление": the database update and the ratings exchange.
class UpdatePage : public QWidget {
    Q_OBJECT
public:
    explicit UpdatePage(TForm1& form, QWidget* parent = nullptr);

    QLabel* Image10 = nullptr;
    QPushButton* ButtonConnect = nullptr; // the database update
    QPushButton* SpeedButton46 = nullptr; // the ratings exchange

private:
    TForm1& m_form;
};
