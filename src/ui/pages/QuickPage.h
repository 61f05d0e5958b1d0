#pragma once

#include <string>
#include <vector>

#include "ui/pages/RecipePage.h"

class ColorMemo;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class Wallpaper;

namespace snedar::ui {
class QuickTitles;
}

// "Быстрый поиск": titles by a fragment, on every key stroke.
class QuickPage : public RecipePage {
    Q_OBJECT
public:
    explicit QuickPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    void QuicktextChange() { listTitlesLike(); }
    void QuickListClick() { showChosenTitle(); }
    void SpeedButton40Click();
    void SpeedButton45Click();
    void Splitter12Moved();

    // The titles that hold the typed fragment (two letters at least) into QuickList.
    void listTitlesLike();
    // The recipe of the current line into QuickOut.
    void showChosenTitle();
    snedar::ui::QuickTitles& results() { return *m_titles; }

    // The title of the selected line (Windows-1251); empty when none.
    std::string selectedTitle() const;

    Wallpaper* Wallpaper6 = nullptr;  // button strip
    Wallpaper* Wallpaper13 = nullptr; // query bar
    QLineEdit* Quicktext = nullptr;
    QSplitter* Splitter12 = nullptr; // titles | recipe
    QListView* QuickList = nullptr;
    QSplitter* Splitter17 = nullptr; // recipe over comment
    ColorMemo* QuickOut = nullptr;
    QPlainTextEdit* Comm4 = nullptr;
    QToolButton* SpeedButton39 = nullptr; // "Выбрать для печати"
    QToolButton* SpeedButton40 = nullptr; // "Оценить"
    QToolButton* SpeedButton45 = nullptr; // "Комментарий к рецепту"
    QToolButton* SpeedButton34 = nullptr; // "Подсказка"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    snedar::ui::QuickTitles* m_titles = nullptr;
};
