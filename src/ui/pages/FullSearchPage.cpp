#include "ui/pages/FullSearchPage.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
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

FullSearchPage::FullSearchPage(snedar::ui::PageContext& context, QWidget* parent)
    : RecipePage(context, parent) {
    auto* v = pageColumn(this, "FullSearchPage");
    buildStrip();
    v->addWidget(Wallpaper5);

    Splitter6 = makeSplitter(Qt::Horizontal, this, "Splitter6");
    buildResultPane();
    addRecipePane(Splitter6, this, m_resultPane, {Memo9, "Memo9", Comm2, "Comm2", Splitter15, "Splitter15"},
                  {{220, 430}});
    v->addWidget(Splitter6, 1);

    m_resultPane->installEventFilter(this);
    connect(Splitter6, &QSplitter::splitterMoved, this, &FullSearchPage::Splitter6Moved);
    connect(SpeedButton21, &QToolButton::clicked, this, &FullSearchPage::SpeedButton15Click);
    connect(Edit3, &QLineEdit::returnPressed, this, &FullSearchPage::SpeedButton15Click);
    connect(SpeedButton31, &QToolButton::clicked, this, &FullSearchPage::SpeedButton31Click);
    connect(SpeedButton16, &QToolButton::clicked, this, [this] { printSelected(*m_results); });
    connect(m_results, &ResultList::chosen, this, [this] { ListBox5Click(); });
    connect(SpeedButton17, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
    connect(SpeedButton44, &QToolButton::clicked, this, [this] { SpeedButton44Click(); });
}

void FullSearchPage::buildStrip() {
    Wallpaper5 = makeStrip(this, "Wallpaper5");
    SpeedButton16 = makeSpeedButton(Wallpaper5, "SpeedButton16", u("В печать"), u("Выбрать для печати"));
    SpeedButton17 = makeSpeedButton(Wallpaper5, "SpeedButton17", u("Оценить"), u("Оценить"));
    SpeedButton44 =
        makeSpeedButton(Wallpaper5, "SpeedButton44", u("Комментарий"), u("Комментарий к рецепту"));
    SpeedButton31 =
        makeSpeedButton(Wallpaper5, "SpeedButton31", u("С картинками"), u("Подобрать рецепты с картинками"));
    BorCheck1 = new QCheckBox(u("Искать в тексте"), Wallpaper5);
    BorCheck1->setObjectName("BorCheck1");
    BorCheck1->setToolTip(u("Производить поиск в тексте"));
    BorCheck1->setChecked(true);
    SpeedButton33 = makeSpeedButton(Wallpaper5, "SpeedButton33", u("?"), u("Помощь по разделу"));
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton16), static_cast<QWidget*>(SpeedButton17),
                       static_cast<QWidget*>(SpeedButton44), static_cast<QWidget*>(SpeedButton31)})
        addToStrip(Wallpaper5, w);
    addStripSpacing(Wallpaper5, 12);
    addToStrip(Wallpaper5, BorCheck1);
    stripLayout(Wallpaper5)->addWidget(SpeedButton33);
}

// The query, the results and the busy strip, in the splitter's left pane.
void FullSearchPage::buildResultPane() {
    m_resultPane = new QWidget(Splitter6);
    auto* lv = new QVBoxLayout(m_resultPane);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    GradPan4 = makeStrip(m_resultPane, "GradPan4", 22);
    addToStrip(GradPan4, makeStripCaption(GradPan4, u("Что искать:")));
    lv->addWidget(GradPan4);
    // The query bar has no layout: Splitter6Moved places its two controls.
    Panel30 = new Wallpaper(m_resultPane, Wallpaper::Mode::Tile);
    Panel30->setObjectName("Panel30");
    Panel30->setFixedHeight(30);
    Edit3 = new QLineEdit(Panel30);
    Edit3->setObjectName("Edit3");
    Edit3->setGeometry(4, 4, 180, 22);
    SpeedButton21 = makeSpeedButton(Panel30, "SpeedButton21", u("Найти"), u("Поиск"));
    SpeedButton21->setAutoRaise(false);
    SpeedButton21->setGeometry(192, 3, 26, 24);
    SpeedButton21->setText(u("▶"));
    lv->addWidget(Panel30);
    ListBox5 = new QListWidget(m_resultPane);
    ListBox5->setObjectName("ListBox5");
    ListBox5->setUniformItemSizes(true);
    m_results = new ResultList(ListBox5);
    lv->addWidget(ListBox5, 1);

    Panel12 = new QFrame(m_resultPane);
    Panel12->setObjectName("Panel12");
    Panel12->setFixedHeight(22);
    auto* busy = new QHBoxLayout(Panel12);
    busy->setContentsMargins(4, 2, 4, 2);
    const QPixmap frames(
        QString::fromStdString(snedar::dataFilePath(m_context.appFolder() + "/skins", "busy_anim.bmp")));
    Animate2 = new FrameAnimation(Panel12, frames, 6, 180);
    Animate2->setObjectName("Animate2");
    Panel12Caption = new QLabel(u("Поиск..."), Panel12);
    Panel12Caption->setObjectName("Panel12Caption");
    busy->addWidget(Animate2);
    busy->addWidget(Panel12Caption, 1);
    Panel12->hide();
    lv->addWidget(Panel12);
}

bool FullSearchPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_resultPane && event->type() == QEvent::Resize)
        Splitter6Moved();
    return QWidget::eventFilter(watched, event);
}

void FullSearchPage::Splitter6Moved() {
    const int pane = m_resultPane->width();
    SpeedButton21->move(pane - 28, SpeedButton21->y());
    Edit3->resize(std::max(10, pane - 40), Edit3->height());
}

// Titles reach the list in batches: thousands of single insertions would each
// make the list lay itself out again when the window next gets to run.
void FullSearchPage::addResult(const std::string& title) {
    m_results->append(title);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (++m_unflushed >= 512 || now - m_lastFlush >= 40)
        flushResults();
}

void FullSearchPage::flushResults() {
    m_results->flush();
    m_unflushed = 0;
    m_lastFlush = QDateTime::currentMSecsSinceEpoch();
}

template <typename Search> void FullSearchPage::runSearch(Search search) {
    // The button and the field stay enabled while a search runs (the window
    // keeps answering); a second search does not start inside the first.
    if (m_busy)
        return;
    auto query = typedText(m_context.platform(), Edit3->text());
    if (!query)
        return;
    m_busy = true;
    Panel12->show();
    Animate2->start();
    m_context.platform().pumpEvents();
    m_lastFlush = QDateTime::currentMSecsSinceEpoch();
    search(*query, [this](const std::string& t) { addResult(t); });
    flushResults();
    Animate2->stop();
    Panel12->hide();
    // What the list holds now, 0 included: an empty list alone did not tell a search that found nothing.
    m_context.setPanelText(0, u("Найдено: ") + QString::number(m_results->titles().size()));
    m_context.setPanelText(1, u("Поиск завершен"));
    m_busy = false;
}

void FullSearchPage::searchTitlesOrTexts() {
    if (m_busy)
        return;
    m_results->clear();
    const bool inText = BorCheck1->isChecked();
    m_foundWord.clear();
    runSearch([this, inText](const std::string& query, const snedar::TitleSink& sink) {
        if (inText) {
            m_foundWord = query;
            snedar::FullFind(m_context.appFolder(), m_context.volumes(), query, m_context.platform(), sink);
        } else {
            snedar::CatalogFind(m_context.appFolder(), query, m_context.platform(), sink);
        }
    });
}

void FullSearchPage::searchPictures() {
    m_foundWord.clear(); // pictures are not words: nothing to mark
    runSearch([this](const std::string& query, const snedar::TitleSink& sink) {
        snedar::ImageFind(m_context.appFolder(), m_context.volumes(), query, m_context.platform(), sink);
    });
}

std::string FullSearchPage::selectedTitle() const {
    return m_results->currentTitle();
}

void FullSearchPage::showChosenResult() {
    if (auto title = m_results->showCurrent()) {
        m_context.showRecipe(RecipeView::FullSearch, *title);
        if (!m_foundWord.empty())
            Memo9->markFound({fromCp(m_foundWord)});
    }
}

void FullSearchPage::clearSelection() {
    ListBox5->clearSelection();
    ListBox5->setCurrentRow(-1);
}
