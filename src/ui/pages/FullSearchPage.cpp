/*
 * Runs three searches from one query field (titles, recipe texts, pictures) and shows the recipe
 * of a chosen result with its comment. Both search commands go through runSearch, which reads the
 * query, shows the busy strip, passes found titles to the list in timed batches and reports the
 * count. m_busy spans the whole run, because the page keeps receiving events meanwhile.
 * m_foundWord holds the query only after a text search, and the recipe view marks it when a result
 * is opened. The query bar and the result area have no layout, so their children are placed by
 * code whenever sizes change.
 */
#include "ui/pages/FullSearchPage.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/FileLookup.h"
#include "search/FullTextSearch.h"
#include "ui/ColorMemo.h"
#include "ui/FrameAnimation.h"
#include "ui/QtPlatform.h"
#include "ui/UserActions.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"
#include "ui/pages/ResultList.h"

using namespace snedar::ui;

namespace {

// The results with the busy strip under them, placed by hand: in a layout,
// showing or hiding the strip made every page and tab widget around it lay
// itself out and repaint whole, one level an event pass, for the length of a
// search.
class ResultArea : public QWidget {
public:
    using QWidget::QWidget;
    // Call once both widgets are children of this area, since place uses coordinates relative to
    // it. The event filter is what makes the area notice the strip being shown or hidden.
    void hold(QWidget* list, QWidget* strip) {
        m_list = list;
        m_strip = strip;
        strip->installEventFilter(this);
        place();
    }
    QSize sizeHint() const override { return withStrip(m_list ? m_list->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override { return withStrip(m_list ? m_list->minimumSizeHint() : QSize()); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // These two events tell of the strip's own show and hide calls, and they arrive even while
        // the page around it is not on screen.
        if (watched == m_strip &&
            (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            place();
        return QWidget::eventFilter(watched, event);
    }

private:
    // isHidden reflects the strip's own state, not that of its parents. With isVisible, a strip
    // shown on a page in the background would count as zero height.
    int stripHeight() const { return m_strip && !m_strip->isHidden() ? m_strip->height() : 0; }
    // Before hold there is no list and the size is invalid; it is passed on unchanged, as adding a
    // height could turn it into a real hint.
    QSize withStrip(QSize s) const { return s.isValid() ? QSize(s.width(), s.height() + stripHeight()) : s; }
    void place() {
        // A resize can arrive before hold has set the list.
        if (!m_list)
            return;
        const int strip = stripHeight();
        // In an area 300 high with the 22 pixel strip shown, the list gets 278 and the strip
        // starts at y 278; with the strip hidden the list gets all 300. The lower bound covers an
        // area shorter than the strip.
        m_list->setGeometry(0, 0, width(), std::max(0, height() - strip));
        if (strip > 0)
            m_strip->setGeometry(0, height() - strip, width(), strip);
    }

    QWidget* m_list = nullptr;
    QWidget* m_strip = nullptr;
};

} // namespace

FullSearchPage::FullSearchPage(snedar::ui::PageContext& context, QWidget* parent)
    : RecipePage(context, parent) {
    auto* v = pageColumn(this, "FullSearchPage");
    buildStrip();
    v->addWidget(m_buttonStrip);

    m_resultsAndRecipe = makeSplitter(Qt::Horizontal, this, "Splitter6");
    // Needs the splitter made just above, which is the parent of the result pane.
    buildResultPane();
    // The recipe, the comment and their splitter are still null up to this call; showChosenResult
    // depends on m_recipe being set.
    addRecipePane(m_resultsAndRecipe, this, m_resultPane,
                  {m_recipe, "Memo9", m_comment, "Comm2", m_recipeAndComment, "Splitter15"}, {{220, 430}});
    v->addWidget(m_resultsAndRecipe, 1);

    // The pane also changes width with the window, when no handle moves; eventFilter then fits the
    // query bar.
    m_resultPane->installEventFilter(this);
    connect(m_resultsAndRecipe, &QSplitter::splitterMoved, this, &FullSearchPage::Splitter6Moved);
    connect(m_searchButton, &QToolButton::clicked, this, &FullSearchPage::SpeedButton15Click);
    connect(m_query, &QLineEdit::returnPressed, this, &FullSearchPage::SpeedButton15Click);
    connect(m_picturesButton, &QToolButton::clicked, this, &FullSearchPage::SpeedButton31Click);
    connect(m_printButton, &QToolButton::clicked, this, [this] { printSelected(*m_results); });
    connect(m_results, &ResultList::chosen, this, [this] { ListBox5Click(); });
    connect(m_rateButton, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
    connect(m_commentButton, &QToolButton::clicked, this, [this] { SpeedButton44Click(); });
}

void FullSearchPage::buildStrip() {
    m_buttonStrip = makeStrip(this, "Wallpaper5");
    m_printButton = makeSpeedButton(m_buttonStrip, "SpeedButton16", u("В печать"), u("Выбрать для печати"));
    m_rateButton = makeSpeedButton(m_buttonStrip, "SpeedButton17", u("Оценить"), u("Оценить"));
    m_commentButton =
        makeSpeedButton(m_buttonStrip, "SpeedButton44", u("Комментарий"), u("Комментарий к рецепту"));
    m_picturesButton = makeSpeedButton(m_buttonStrip, "SpeedButton31", u("С картинками"),
                                       u("Подобрать рецепты с картинками"));
    m_searchTexts = new QCheckBox(u("Искать в тексте"), m_buttonStrip);
    m_searchTexts->setObjectName("BorCheck1");
    m_searchTexts->setToolTip(u("Производить поиск в тексте"));
    m_searchTexts->setChecked(true);
    m_helpButton = makeSpeedButton(m_buttonStrip, "SpeedButton33", u("?"), u("Помощь по разделу"));
    for (QWidget* w : {static_cast<QWidget*>(m_printButton), static_cast<QWidget*>(m_rateButton),
                       static_cast<QWidget*>(m_commentButton), static_cast<QWidget*>(m_picturesButton)})
        addToStrip(m_buttonStrip, w);
    addStripSpacing(m_buttonStrip, 12);
    addToStrip(m_buttonStrip, m_searchTexts);
    stripLayout(m_buttonStrip)->addWidget(m_helpButton);
}

// The query, the results and the busy strip, in the splitter's left pane.
void FullSearchPage::buildResultPane() {
    m_resultPane = new QWidget(m_resultsAndRecipe);
    auto* lv = new QVBoxLayout(m_resultPane);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    m_resultsHeading = makeStrip(m_resultPane, "GradPan4", 22);
    addToStrip(m_resultsHeading, makeStripCaption(m_resultsHeading, u("Что искать:")));
    lv->addWidget(m_resultsHeading);
    // The query bar has no layout: Splitter6Moved places its two controls.
    m_queryBar = new Wallpaper(m_resultPane, Wallpaper::Mode::Tile);
    m_queryBar->setObjectName("Panel30");
    m_queryBar->setFixedHeight(30);
    m_query = new QLineEdit(m_queryBar);
    m_query->setObjectName("Edit3");
    m_query->setGeometry(4, 4, 180, 22);
    m_searchButton = makeSpeedButton(m_queryBar, "SpeedButton21", u("Найти"), u("Поиск"));
    m_searchButton->setAutoRaise(false);
    m_searchButton->setGeometry(192, 3, 26, 24);
    // The button is only 26 pixels wide, so a single sign replaces the caption passed above.
    m_searchButton->setText(u("▶"));
    lv->addWidget(m_queryBar);
    auto* area = new ResultArea(m_resultPane);
    m_resultList = new QListView(area);
    m_resultList->setObjectName("ListBox5");
    m_results = new ResultList(m_resultList);
    // The area stands in for the list in the column layout, so it takes over the list's way of
    // growing and shrinking.
    area->setSizePolicy(m_resultList->sizePolicy());
    lv->addWidget(area, 1);

    m_busyStrip = new QFrame(area);
    m_busyStrip->setObjectName("Panel12");
    m_busyStrip->setFixedHeight(22);
    auto* busy = new QHBoxLayout(m_busyStrip);
    busy->setContentsMargins(4, 2, 4, 2);
    const QPixmap frames(
        QString::fromStdString(snedar::dataFilePath(m_context.appFolder() + "/skins", "busy_anim.bmp")));
    m_animation = new FrameAnimation(m_busyStrip, frames, 6, 180);
    m_animation->setObjectName("Animate2");
    m_busyCaption = new QLabel(u("Поиск..."), m_busyStrip);
    m_busyCaption->setObjectName("Panel12Caption");
    busy->addWidget(m_animation);
    busy->addWidget(m_busyCaption, 1);
    // Hidden before hold, so the first placing gives the list the full height.
    m_busyStrip->hide();
    area->hold(m_resultList, m_busyStrip);
}

bool FullSearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_resultPane && event->type() == QEvent::Resize)
        Splitter6Moved();
    return QWidget::eventFilter(watched, event);
}

void FullSearchPage::fitQueryBar() {
    const int pane = m_resultPane->width();
    // A pane 220 wide puts the button at 192 and makes the field 180 wide, the same figures
    // buildResultPane starts with. The field begins at 4 and so ends 8 pixels before the button.
    // Below a pane width of 50 the field stays at 10.
    m_searchButton->move(pane - 28, m_searchButton->y());
    m_query->resize(std::max(10, pane - 40), m_query->height());
}

// Titles reach the list in batches a tenth of a second apart, the first at
// once: each batch makes the list lay out all its rows again, and with tens of
// thousands of results that must not happen at every event pass.
void FullSearchPage::addResult(const std::string& title) {
    m_results->append(title);
    // After a flush at 1000 ms with rows already listed, titles found at 1040 and 1090 wait, and
    // one at 1100 sends all three. Titles still waiting when the search ends are sent by the last
    // flushResults in runSearch.
    if (m_results->rowCount() == 0 || QDateTime::currentMSecsSinceEpoch() - m_lastFlush >= 100)
        flushResults();
}

void FullSearchPage::flushResults() {
    m_results->flush();
    m_lastFlush = QDateTime::currentMSecsSinceEpoch();
}

template <typename Search> void FullSearchPage::runSearch(Search search) {
    // The button and the field stay enabled while a search runs (the window
    // keeps answering); a second search does not start inside the first.
    if (m_busy)
        return;
    // Read before anything is switched on, so leaving here for want of a usable query has nothing
    // to undo.
    auto query = typedText(m_context.platform(), m_query->text());
    if (!query)
        return;
    m_busy = true;
    m_busyStrip->show();
    m_animation->start();
    // Gives the busy strip a chance to be painted before the search takes over. Input may be
    // handled here as well, which is why m_busy is already set.
    m_context.platform().pumpEvents();
    m_lastFlush = QDateTime::currentMSecsSinceEpoch();
    search(*query, [this](const std::string& t) { addResult(t); });
    // Sends the last batch, which may be less than a tenth of a second old; it must come before
    // the count is reported.
    flushResults();
    m_animation->stop();
    m_busyStrip->hide();
    // What the list holds now, 0 included: an empty list alone did not tell a search that found nothing.
    m_context.setPanelText(0, u("Найдено: ") + QString::number(m_results->titles().size()));
    m_context.setPanelText(1, u("Поиск завершен"));
    m_busy = false;
}

void FullSearchPage::searchTitlesOrTexts() {
    // runSearch makes the same check, but too late for this method: the lines below would already
    // have emptied the list that the running search is filling.
    if (m_busy)
        return;
    m_results->clear();
    // Read once and captured by value, so changing the check box during the search does not affect
    // it.
    const bool inText = m_searchTexts->isChecked();
    m_foundWord.clear();
    runSearch([this, inText](const std::string& query, const snedar::TitleSink& sink) {
        if (inText) {
            // Only a text search sets the word to mark; after a title search it stays empty and
            // recipes open unmarked.
            m_foundWord = query;
            snedar::FullFind(m_context.appFolder(), m_context.volumes(), query, m_context.platform(), sink);
        } else {
            snedar::CatalogFind(m_context.appFolder(), query, m_context.platform(), sink);
        }
    });
}

void FullSearchPage::searchPictures() {
    m_foundWord.clear(); // pictures are not words: nothing to mark
    // The list is not cleared first, so pictures add to the results already there, and the count
    // reported at the end covers both.
    runSearch([this](const std::string& query, const snedar::TitleSink& sink) {
        snedar::ImageFind(m_context.appFolder(), m_context.volumes(), query, m_context.platform(), sink);
    });
}

std::string FullSearchPage::selectedTitle() const {
    return m_results->currentTitle();
}

void FullSearchPage::showChosenResult() {
    if (auto title = m_results->showCurrent()) {
        // Show first, then mark: the marks belong to the text that this call puts into the view.
        m_context.showRecipe(RecipeView::FullSearch, *title);
        if (!m_foundWord.empty())
            m_recipe->markFound({fromCp(m_foundWord)});
    }
}

void FullSearchPage::clearSelection() {
    // Row -1 stands for no current row.
    m_results->setCurrentRow(-1);
}
