#pragma once

#include <string>
#include <vector>

#include "exchange/Statistics.h"
#include "ui/pages/RecipePage.h"

class ColorMemo;
class QButtonGroup;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;
class StatisticsModel;
class Wallpaper;

// "Рейтинги": everybody's pooled ratings, built at start-up from the files
// the exchange received, with five orders.
class RatingsPage : public RecipePage {
    Q_OBJECT
public:
    explicit RatingsPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // Start-up: moves the received files and makes the server folder list of the run.
    void StartStatObrab();
    // The table in arrival order, read anew from the server folders.
    void OutStatistica();
    void OutofDateStat();
    void BallStat();
    void GolStat();
    void MaxStat();
    // The page "Каталог" became visible: the chosen order is applied.
    void PageControl5Change();
    // Start-up: the table read anew and shown in the chosen order.
    void showStartingTable();
    // The operation of the chosen option, on the table as shown.
    void showChosenOrder();
    void SG1Click();
    void SpeedButton42Click();
    void Splitter13Moved();

    snedar::StatOrder chosenOrder() const;
    const StatisticsModel& table() const { return *m_model; }

    Wallpaper* Wallpaper9 = nullptr;      // button strip
    QToolButton* SpeedButton42 = nullptr; // "Оценить"
    QToolButton* SpeedButton41 = nullptr; // help
    QSplitter* Splitter13 = nullptr;      // table | recipe
    QTabWidget* PageControl5 = nullptr;   // "Каталог", "Сортировка"
    QTableView* SG1 = nullptr;
    QButtonGroup* SortChoice = nullptr;
    QSplitter* Splitter21 = nullptr; // recipe over comment
    ColorMemo* ColorMemo1 = nullptr;
    QPlainTextEdit* Comm6 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void reorder(void (*order)(std::vector<snedar::StatRow>&));
    std::string selectedTitle() const;

    StatisticsModel* m_model = nullptr;
    std::vector<std::string> m_servers;
    int m_shownRow = -1;
};
