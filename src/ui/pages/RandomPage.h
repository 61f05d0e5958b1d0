#pragma once

#include <QWidget>
#include <string>
#include <vector>

class ColorMemo;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QToolButton;
class TForm1;
class Wallpaper;

// "Случайно": catalog entries picked at random.
class RandomPage : public QWidget {
    Q_OBJECT
public:
    explicit RandomPage(TForm1& form, QWidget* parent = nullptr);

    // "Найти случайно": SpinEdit1 entries of the catalog, drawn independently.
    void randfindClick();
    void RanlistClick();

    // The text of the selected line (Windows-1251); empty when none.
    std::string selectedTitle() const;

    QSplitter* RandomSplitter = nullptr; // titles | recipe
    QSpinBox* SpinEdit1 = nullptr;       // how many, 1 to 100
    QLabel* Label12 = nullptr;           // "рецептов"
    QPushButton* randfind = nullptr;     // "Найти случайно"
    QListWidget* Ranlist = nullptr;
    QSplitter* Splitter23 = nullptr; // recipe over comment
    ColorMemo* ColorMemo4 = nullptr;
    QPlainTextEdit* comm14 = nullptr;
    Wallpaper* Wallpaper14 = nullptr;     // bottom strip
    QToolButton* SpeedButton47 = nullptr; // "Комментарий к рецепту"
    QToolButton* SpeedButton48 = nullptr; // "Оценить"
    QToolButton* SpeedButton49 = nullptr; // "Подсказка"

private:
    TForm1& m_form;
    std::vector<std::string> m_titles; // as Ranlist shows them
    int m_shownRow = -1;
};
