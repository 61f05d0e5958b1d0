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
    // The server folder list of the run, when the start-up made it before the page.
    void setServers(std::vector<std::string> servers) { m_servers = std::move(servers); }
    // The table in arrival order, read anew from the server folders.
    void OutStatistica();
    void OutofDateStat();
    void BallStat();
    void GolStat();
    void MaxStat();
    // The page "Каталог" became visible: the chosen order is applied.
    void PageControl5Change() { followViewChange(); }
    // Start-up: the table read anew and shown in the chosen order.
    void showStartingTable();
    // The operation of the chosen option, on the table as shown.
    void showChosenOrder();
    void SG1Click() { showChosenRow(); }
    void SpeedButton42Click() { rateChosen(); }
    void Splitter13Moved() { fitGridColumns(); }

    void followViewChange();
    void showChosenRow();
    void rateChosen();
    void fitGridColumns();

    snedar::StatOrder chosenOrder() const;
    const StatisticsModel& table() const { return *m_model; }

    Wallpaper* m_buttonStrip = nullptr;    // button strip
    QToolButton* m_rateButton = nullptr;   // "Оценить"
    QToolButton* m_helpButton = nullptr;   // help
    QSplitter* m_tableAndRecipe = nullptr; // table | recipe
    QTabWidget* m_views = nullptr;         // "Каталог", "Сортировка"
    QTableView* m_ratingsGrid = nullptr;
    QButtonGroup* m_sortChoice = nullptr;
    QSplitter* m_recipeAndComment = nullptr; // recipe over comment
    ColorMemo* m_recipe = nullptr;
    QPlainTextEdit* m_comment = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void reorder(void (*order)(std::vector<snedar::StatRow>&));
    std::string selectedTitle() const;

    StatisticsModel* m_model = nullptr;
    std::vector<std::string> m_servers;
    int m_shownRow = -1;
};
