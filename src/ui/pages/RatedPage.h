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
class Wallpaper;

namespace snedar::ui {
class PageContext;
}

// "Оцененные блюда": the dishes the user has rated.
class RatedPage : public QWidget {
    Q_OBJECT
public:
    explicit RatedPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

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
    void SpeedButton8Click() { changeRating(); }
    void SpeedButton7Click() { deleteRating(); }
    void Splitter2Moved();

    // The rating of the current row: changed in the rating dialog, or deleted.
    void changeRating();
    void deleteRating();

private:
    std::string cellText(int row, int column) const;

    snedar::ui::PageContext& m_context;
};
