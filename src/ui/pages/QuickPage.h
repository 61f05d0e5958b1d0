#pragma once

#include <QWidget>
#include <string>
#include <vector>

class ColorMemo;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class TForm1;
class Wallpaper;

// "Быстрый поиск": titles by a fragment, on every key stroke.
class QuickPage : public QWidget {
    Q_OBJECT
public:
    explicit QuickPage(TForm1& form, QWidget* parent = nullptr);

    // Every change of Quicktext: the title query into QuickList.
    void QuicktextChange();
    void QuickListClick();
    void Splitter12Moved();

    // The title of the selected line (Windows-1251); empty when none.
    std::string selectedTitle() const;

    Wallpaper* Wallpaper6 = nullptr;  // button strip
    Wallpaper* Wallpaper13 = nullptr; // query bar
    QLineEdit* Quicktext = nullptr;
    QSplitter* Splitter12 = nullptr; // titles | recipe
    QListWidget* QuickList = nullptr;
    QSplitter* Splitter17 = nullptr; // recipe over comment
    ColorMemo* QuickOut = nullptr;
    QPlainTextEdit* Comm4 = nullptr;
    QToolButton* SpeedButton39 = nullptr; // "Выбрать для печати"
    QToolButton* SpeedButton40 = nullptr; // "Оценить"
    QToolButton* SpeedButton45 = nullptr; // "Комментарий к рецепту"
    QToolButton* SpeedButton34 = nullptr; // "Подсказка"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1& m_form;
    std::vector<std::string> m_titles; // as QuickList shows them
    int m_shownRow = -1;
};
