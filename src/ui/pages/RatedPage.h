#pragma once

#include <QPixmap>
#include <QVector>
#include <QWidget>
#include <string>

class ColorMemo;
class QMenu;
class QModelIndex;
class QPainter;
class QPlainTextEdit;
class QSplitter;
class QStyleOptionViewItem;
class QTableWidget;
class QToolButton;
class TForm1;
class Wallpaper;

// "Оцененные блюда": the dishes the user has rated.
class RatedPage : public QWidget {
    Q_OBJECT
public:
    explicit RatedPage(TForm1& form, QWidget* parent = nullptr);

    Wallpaper* Wallpaper2 = nullptr;      // button strip
    QToolButton* SpeedButton14 = nullptr; // "Изменить"
    QToolButton* SpeedButton15 = nullptr; // "Удалить"
    QToolButton* SpeedButton32 = nullptr; // help
    QSplitter* Splitter2 = nullptr;       // grid and comment | recipe
    QTableWidget* SGoz = nullptr;         // grade, title
    QMenu* SGozMenu = nullptr;
    QPlainTextEdit* Memo4 = nullptr; // the rating's comment
    ColorMemo* Memo5 = nullptr;      // plain recipe view
    QVector<QPixmap> gradeIcons;     // index 0..4 for grades "1".."5"

    // The page became active: the grid is read anew from the store.
    void loadRatedGrid();
    void SGozClick();
    void SGozDrawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void SpeedButton8Click(); // change the current row's rating
    void SpeedButton7Click(); // delete it
    void Splitter2Moved();

private:
    void PageControl2Change();
    std::string cellText(int row, int column) const;

    TForm1& m_form;
};
