#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QSplitter;
class TForm1;

// "Cтаринные таблицы": old measures.
class OldTablesPage : public QWidget {
    Q_OBJECT
public:
    explicit OldTablesPage(TForm1& form, QWidget* parent = nullptr);

    QLabel* Heading = nullptr;
    QSplitter* OldTablesSplitter = nullptr;
    QListWidget* OldMeasures = nullptr; // measures and weights, 305 pixels
    QListWidget* Comparative = nullptr; // comparative measures

private:
    TForm1& m_form;
};
