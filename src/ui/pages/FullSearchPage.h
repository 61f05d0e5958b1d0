#pragma once

#include <QWidget>
#include <string>
#include <vector>

class ColorMemo;
class FrameAnimation;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class TForm1;
class Wallpaper;

// "Полный поиск по базе": full-text and catalog search, and the picture search.
class FullSearchPage : public QWidget {
    Q_OBJECT
public:
    explicit FullSearchPage(TForm1& form, QWidget* parent = nullptr);

    // The search command (SpeedButton21 and Enter in Edit3): the catalog
    // search with BorCheck1 unchecked, the full search with it checked.
    void SpeedButton15Click();
    // The picture search (SpeedButton31): adds to the results.
    void SpeedButton31Click();
    // Shows the recipe of the selected result in Memo9.
    void ListBox5Click();
    void Splitter6Moved();

    // The title of the selected result (Windows-1251); empty when none.
    std::string selectedTitle() const;
    bool searching() const { return m_busy; }

    Wallpaper* Wallpaper5 = nullptr;      // button strip
    Wallpaper* Panel30 = nullptr;         // query bar
    Wallpaper* GradPan4 = nullptr;        // title bar over the results
    QSplitter* Splitter6 = nullptr;       // results | recipe
    QLineEdit* Edit3 = nullptr;           // the query
    QToolButton* SpeedButton21 = nullptr; // "Поиск"
    QCheckBox* BorCheck1 = nullptr;       // search the recipe texts
    QListWidget* ListBox5 = nullptr;      // results
    QWidget* Panel12 = nullptr;           // busy strip
    FrameAnimation* Animate2 = nullptr;
    QLabel* Panel12Caption = nullptr;
    QSplitter* Splitter15 = nullptr; // recipe over comment
    ColorMemo* Memo9 = nullptr;
    QPlainTextEdit* Comm2 = nullptr;
    QToolButton* SpeedButton16 = nullptr; // "Выбрать для печати" (print list)
    QToolButton* SpeedButton17 = nullptr; // "Оценить" (ratings)
    QToolButton* SpeedButton44 = nullptr; // "Комментарий к рецепту" (comments)
    QToolButton* SpeedButton31 = nullptr; // "Подобрать рецепты с картинками"
    QToolButton* SpeedButton33 = nullptr; // help

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs one search with the busy strip shown; found titles go to the list as they come.
    template <typename Search> void runSearch(Search search);
    void addResult(const std::string& title);
    void flushResults();

    TForm1& m_form;
    QWidget* m_resultPane = nullptr;
    std::vector<std::string> m_results; // Windows-1251, row by row as ListBox5 shows them
    QStringList m_pending;              // found, not yet in ListBox5
    qint64 m_lastFlush = 0;
    bool m_busy = false;
    int m_shownRow = -1;
};
