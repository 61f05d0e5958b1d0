/*
 * Shows dictionary words, the recipe titles found for a chosen word, and the text of a chosen
 * recipe in three columns. Typing in the field under the words only moves the current word. A
 * click or Enter starts the search, whose titles replace the middle list, and choosing a title
 * opens its recipe with the searched word marked. The search is called directly from the handler
 * and events are pumped just before it, so m_busy keeps a second one from starting inside the
 * first. m_foundWord ties the steps together: it changes only along with the listed titles.
 */
#include "ui/pages/DictionaryPage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "search/DictionarySearch.h"
#include "ui/ColorMemo.h"
#include "ui/FrameAnimation.h"
#include "ui/QtPlatform.h"
#include "ui/UserActions.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"
#include "ui/pages/ResultList.h"

using namespace snedar::ui;

namespace {

constexpr int kEditLeft = 4;
constexpr int kAnimationRoom = 40;

// A column of the page: a picture header with its caption over the content.
QWidget* column(QWidget* parent, Wallpaper*& header, const char* name, const QString& caption,
                std::initializer_list<QWidget*> content) {
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // header refers to the caller's pointer, so the page can go on adding buttons to the strip
    // after the column is built.
    header = makeStrip(w, name, 24);
    addToStrip(header, makeStripCaption(header, caption));
    v->addWidget(header);
    bool first = true;
    for (QWidget* c : content) {
        c->setParent(w);
        // Only the first widget gets the spare height; one after it, such as the type-ahead bar
        // under the words, keeps its own.
        v->addWidget(c, first ? 1 : 0);
        first = false;
    }
    return w;
}

} // namespace

DictionaryPage::DictionaryPage(snedar::ui::PageContext& context, QWidget* parent)
    : RecipePage(context, parent) {
    auto* h = pageRow(this, "DictionaryPage", {}, -1);
    m_columns = makeSplitter(Qt::Horizontal, this, "Splitter20");
    m_wordList = new QListView;
    m_wordList->setObjectName("ListBox18");
    m_words = new ResultList(m_wordList);

    // The type-ahead field; the busy animation takes its left end while a search runs.
    m_typeAheadBar = new QWidget;
    m_typeAheadBar->setObjectName("Panel20");
    m_typeAheadBar->setFixedHeight(28);
    m_typeAhead = new QLineEdit(m_typeAheadBar);
    m_typeAhead->setObjectName("Edit4");
    m_typeAhead->setGeometry(kEditLeft, 3, 100, 22);
    const QPixmap frames(
        QString::fromStdString(snedar::dataFilePath(context.appFolder() + "/skins", "busy_anim.bmp")));
    m_animation = new FrameAnimation(m_typeAheadBar, frames, 6, 180);
    m_animation->setObjectName("Animate3");
    m_animation->move(kEditLeft + 12, 6);
    m_animation->hide();

    m_titleList = new QListView;
    m_titleList->setObjectName("ListBox19");
    m_titles = new ResultList(m_titleList);
    m_recipe = makeRecipeView(nullptr, "ColorMemo2");
    m_columns->addWidget(
        column(m_columns, m_wordsHeading, "Wallpaper12", u("Словарь"), {m_wordList, m_typeAheadBar}));
    m_columns->addWidget(column(m_columns, m_titlesHeading, "Wallpaper11", u("Рецепты"), {m_titleList}));
    m_columns->addWidget(column(m_columns, m_recipeHeading, "Wallpaper10", u("Описание"), {m_recipe}));
    // The lists widen with the window too.
    shareSplitter(m_columns, {130, 200, 320}, {1, 1, 3});
    h->addWidget(m_columns);

    m_helpButton = makeSpeedButton(m_wordsHeading, "SpeedButton51", u("?"), u("Помощь по разделу"));
    stripLayout(m_wordsHeading)->addWidget(m_helpButton);
    m_printButton = makeSpeedButton(m_titlesHeading, "SpeedButton52", u("В печать"), u("Выбрать для печати"));
    m_rateButton = makeSpeedButton(m_titlesHeading, "SpeedButton53", u("Оценить"), u("Оценить"));
    m_commentButton =
        makeSpeedButton(m_titlesHeading, "SpeedButton54", u("Комментарий"), u("Комментарий к рецепту"));
    for (QToolButton* b : {m_printButton, m_rateButton, m_commentButton})
        stripLayout(m_titlesHeading)->addWidget(b);

    m_typeAheadBar->installEventFilter(this);
    connect(m_columns, &QSplitter::splitterMoved, this, [this](int, int index) {
        // Qt numbers a splitter handle by the widget after it, so handle 1 is the one between the
        // words and the titles, next to the type-ahead bar.
        if (index == 1)
            Splitter20Moved();
    });
    // A click also takes a word that the type-ahead made current, not yet searched.
    connect(m_words, &ResultList::chosen, this, [this] { ListBox18Click(); });
    connect(m_printButton, &QToolButton::clicked, this, [this] { printSelected(*m_titles); });
    connect(m_titles, &ResultList::chosen, this, [this] { ListBox19Click(); });
    connect(m_typeAhead, &QLineEdit::textChanged, this, [this] { Edit4Change(); });
    // Enter in the field searches the word the type-ahead found, as a click on it would.
    connect(m_typeAhead, &QLineEdit::returnPressed, this, [this] {
        // Row -1 means there is no current word, and Enter then does nothing.
        if (m_words->currentRow() >= 0)
            ListBox18Click();
    });
    connect(m_rateButton, &QToolButton::clicked, this, [this] { SpeedButton53Click(); });
    connect(m_commentButton, &QToolButton::clicked, this, [this] { SpeedButton54Click(); });
}

bool DictionaryPage::eventFilter(QObject* watched, QEvent* event) {
    // The bar can also change width without a handle being dragged, for instance with the window,
    // so its own resize fits the field too.
    if (watched == m_typeAheadBar && event->type() == QEvent::Resize)
        Splitter20Moved();
    return QWidget::eventFilter(watched, event);
}

void DictionaryPage::setWords(const std::vector<std::string>& cp1251Words) {
    m_words->setTitles(cp1251Words);
}

void DictionaryPage::fitTypeAhead() {
    // With a bar 130 wide and the animation hidden, the field starts at 4 and is 115 wide; with
    // the animation visible it starts at 44 and is 75 wide. The minimum of 10 keeps the width
    // positive when the bar is very narrow.
    const int room = m_animation->isVisible() ? kAnimationRoom : 0;
    m_typeAhead->setGeometry(kEditLeft + room, m_typeAhead->y(),
                             std::max(10, m_typeAheadBar->width() - 15 - room), m_typeAhead->height());
}

void DictionaryPage::listTitlesOfChosenWord() {
    if (auto word = m_words->showCurrent())
        ReceptListWord(*word);
}

void DictionaryPage::ReceptListWord(const std::string& word) {
    if (m_busy)
        return;
    // Set before pumpEvents below, which may deliver another click or Enter while this call is
    // still on the stack.
    m_busy = true;
    m_animation->show();
    m_animation->start();
    Splitter20Moved();
    // Start from the titles already listed: if the query returns none at all, as opposed to an
    // empty list, these stay and are the ones counted.
    std::vector<std::string> list = m_titles->titles();
    // The words are Windows-1251, one byte a character, so this asks for at least two characters.
    // A shorter word still goes through the query, but the panel texts, the title list and
    // m_foundWord stay as they were.
    if (word.size() >= 2) {
        m_context.setPanelText(0, u("Поиск"));
        m_context.setPanelText(1, u("Поиск, ждите...."));
    }
    m_context.platform().pumpEvents();
    auto query =
        snedar::ReceptListWord(m_context.appFolder(), word, m_context.volumes(), m_context.platform());
    if (query.titles)
        list = std::move(*query.titles);
    const auto status = query.status;
    if (word.size() >= 2) {
        // A search that found nothing says so: "Найдено: 0".
        m_context.setPanelText(0, u("Найдено: ") + QString::number(list.size()));
        m_context.setPanelText(1, u("Поиск завершен"));
    }
    if (status == snedar::LoadStatus::Fatal) {
        // exit only asks the event loop to end and then returns, so the clean-up below still runs.
        QCoreApplication::exit(1);
    } else if (word.size() >= 2) {
        m_titles->setTitles(std::move(list));
        // Stored in the same branch as the titles, so the word marked in a recipe is the one its
        // title was listed for.
        m_foundWord = word;
    }
    m_animation->stop();
    // Hide before refitting: fitTypeAhead checks whether the animation is visible and would
    // otherwise still leave room for it.
    m_animation->hide();
    Splitter20Moved();
    m_busy = false;
}

void DictionaryPage::typeAhead() {
    auto text = typedText(m_context.platform(), m_typeAhead->text());
    if (!text)
        return;
    const int at = snedar::dictionaryTypeAhead(m_words->titles(), *text);
    if (at < 0)
        return;
    // Following is off just for this move, because typing must change the current word without
    // searching for it; it is back on before any later click.
    m_words->setFollowing(false);
    m_words->setCurrentRow(at);
    m_words->setFollowing(true);
}

std::string DictionaryPage::selectedTitle() const {
    return m_titles->currentTitle();
}

void DictionaryPage::showChosenTitle() {
    if (auto title = m_titles->showCurrent()) {
        // The recipe must be in the view before its words are marked. Until a search has set
        // m_foundWord there is nothing to mark.
        m_context.showRecipe(RecipeView::Dictionary, *title);
        if (!m_foundWord.empty())
            m_recipe->markFound({fromCp(m_foundWord)});
    }
}
