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

    Wallpaper* m_buttonStrip = nullptr;    // button strip
    QToolButton* m_changeButton = nullptr; // "Изменить"
    QToolButton* m_deleteButton = nullptr; // "Удалить"
    QToolButton* m_helpButton = nullptr;   // help
    QSplitter* m_gridAndRecipe = nullptr;  // grid and comment | recipe
    QTableWidget* m_ratingsGrid = nullptr; // grade, title
    QMenu* m_gridMenu = nullptr;
    QPlainTextEdit* m_ratingComment = nullptr; // the rating's comment
    ColorMemo* m_recipe = nullptr;             // plain recipe view
    QVector<QPixmap> m_gradeIcons;             // index 0..4 for grades "1".."5"

    // The page became active: the grid is read anew from the store.
    void loadRatedGrid();
    void SGozClick() { showChosenRating(); }
    void SGozDrawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void SpeedButton8Click() { changeRating(); }
    void SpeedButton7Click() { deleteRating(); }
    void Splitter2Moved() { fitTitleColumn(); }

    void showChosenRating();
    void fitTitleColumn();

    // The rating of the current row: changed in the rating dialog, or deleted.
    void changeRating();
    void deleteRating();

private:
    std::string cellText(int row, int column) const;

    snedar::ui::PageContext& m_context;
};
