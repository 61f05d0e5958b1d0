#include "ui/pages/DictionaryPage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
    header = makeStrip(w, name, 24);
    addToStrip(header, makeStripCaption(header, caption));
    v->addWidget(header);
    bool first = true;
    for (QWidget* c : content) {
        c->setParent(w);
        v->addWidget(c, first ? 1 : 0);
        first = false;
    }
    return w;
}

} // namespace

DictionaryPage::DictionaryPage(snedar::ui::PageContext& context, QWidget* parent)
    : RecipePage(context, parent) {
    auto* h = pageRow(this, "DictionaryPage", {}, -1);
    Splitter20 = makeSplitter(Qt::Horizontal, this, "Splitter20");
    ListBox18 = new QListWidget;
    ListBox18->setObjectName("ListBox18");
    ListBox18->setUniformItemSizes(true);
    m_words = new ResultList(ListBox18);

    // The type-ahead field; the busy animation takes its left end while a search runs.
    Panel20 = new QWidget;
    Panel20->setObjectName("Panel20");
    Panel20->setFixedHeight(28);
    Edit4 = new QLineEdit(Panel20);
    Edit4->setObjectName("Edit4");
    Edit4->setGeometry(kEditLeft, 3, 100, 22);
    const QPixmap frames(
        QString::fromStdString(snedar::dataFilePath(context.appFolder() + "/skins", "busy_anim.bmp")));
    Animate3 = new FrameAnimation(Panel20, frames, 6, 180);
    Animate3->setObjectName("Animate3");
    Animate3->move(kEditLeft + 12, 6);
    Animate3->hide();

    ListBox19 = new QListWidget;
    ListBox19->setObjectName("ListBox19");
    ListBox19->setUniformItemSizes(true);
    m_titles = new ResultList(ListBox19);
    ColorMemo2 = makeRecipeView(nullptr, "ColorMemo2");
    Splitter20->addWidget(column(Splitter20, Wallpaper12, "Wallpaper12", u("Словарь"), {ListBox18, Panel20}));
    Splitter20->addWidget(column(Splitter20, Wallpaper11, "Wallpaper11", u("Рецепты"), {ListBox19}));
    Splitter20->addWidget(column(Splitter20, Wallpaper10, "Wallpaper10", u("Описание"), {ColorMemo2}));
    // The lists widen with the window too.
    shareSplitter(Splitter20, {130, 200, 320}, {1, 1, 3});
    h->addWidget(Splitter20);

    SpeedButton51 = makeSpeedButton(Wallpaper12, "SpeedButton51", u("?"), u("Помощь по разделу"));
    stripLayout(Wallpaper12)->addWidget(SpeedButton51);
    SpeedButton52 = makeSpeedButton(Wallpaper11, "SpeedButton52", u("В печать"), u("Выбрать для печати"));
    SpeedButton53 = makeSpeedButton(Wallpaper11, "SpeedButton53", u("Оценить"), u("Оценить"));
    SpeedButton54 =
        makeSpeedButton(Wallpaper11, "SpeedButton54", u("Комментарий"), u("Комментарий к рецепту"));
    for (QToolButton* b : {SpeedButton52, SpeedButton53, SpeedButton54})
        stripLayout(Wallpaper11)->addWidget(b);

    Panel20->installEventFilter(this);
    connect(Splitter20, &QSplitter::splitterMoved, this, [this](int, int index) {
        if (index == 1)
            Splitter20Moved();
    });
    // A click also takes a word that the type-ahead made current, not yet searched.
    connect(m_words, &ResultList::chosen, this, [this] { ListBox18Click(); });
    connect(SpeedButton52, &QToolButton::clicked, this, [this] { printSelected(*m_titles); });
    connect(m_titles, &ResultList::chosen, this, [this] { ListBox19Click(); });
    connect(Edit4, &QLineEdit::textChanged, this, [this] { Edit4Change(); });
    // Enter in the field searches the word the type-ahead found, as a click on it would.
    connect(Edit4, &QLineEdit::returnPressed, this, [this] {
        if (ListBox18->currentRow() >= 0)
            ListBox18Click();
    });
    connect(SpeedButton53, &QToolButton::clicked, this, [this] { SpeedButton53Click(); });
    connect(SpeedButton54, &QToolButton::clicked, this, [this] { SpeedButton54Click(); });
}

bool DictionaryPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel20 && event->type() == QEvent::Resize)
        Splitter20Moved();
    return QWidget::eventFilter(watched, event);
}

void DictionaryPage::setWords(const std::vector<std::string>& cp1251Words) {
    m_words->setTitles(cp1251Words);
}

void DictionaryPage::Splitter20Moved() {
    const int room = Animate3->isVisible() ? kAnimationRoom : 0;
    Edit4->setGeometry(kEditLeft + room, Edit4->y(), std::max(10, Panel20->width() - 15 - room),
                       Edit4->height());
}

void DictionaryPage::listTitlesOfChosenWord() {
    if (auto word = m_words->showCurrent())
        ReceptListWord(*word);
}

void DictionaryPage::ReceptListWord(const std::string& word) {
    if (m_busy)
        return;
    m_busy = true;
    Animate3->show();
    Animate3->start();
    Splitter20Moved();
    std::vector<std::string> list = m_titles->titles();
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
        QCoreApplication::exit(1);
    } else if (word.size() >= 2) {
        m_titles->setTitles(std::move(list));
        m_foundWord = word;
    }
    Animate3->stop();
    Animate3->hide();
    Splitter20Moved();
    m_busy = false;
}

void DictionaryPage::typeAhead() {
    auto text = typedText(m_context.platform(), Edit4->text());
    if (!text)
        return;
    const int at = snedar::dictionaryTypeAhead(m_words->titles(), *text);
    if (at < 0)
        return;
    m_words->setFollowing(false);
    ListBox18->setCurrentRow(at);
    ListBox18->scrollToItem(ListBox18->item(at));
    m_words->setFollowing(true);
}

std::string DictionaryPage::selectedTitle() const {
    return m_titles->currentTitle();
}

void DictionaryPage::showChosenTitle() {
    if (auto title = m_titles->showCurrent()) {
        m_context.showRecipe(RecipeView::Dictionary, *title);
        if (!m_foundWord.empty())
            ColorMemo2->markFound({fromCp(m_foundWord)});
    }
}
