#include "ui/pages/RandomPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "recipes/CatalogTree.h"
#include "search/RandomSearch.h"
#include "ui/ColorMemo.h"
#include "ui/QtPlatform.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"
#include "ui/pages/ResultList.h"

using namespace snedar::ui;

RandomPage::RandomPage(snedar::ui::PageContext& context, QWidget* parent) : RecipePage(context, parent) {
    auto* v = pageColumn(this, "RandomPage");
    RandomSplitter = makeSplitter(Qt::Horizontal, this, "RandomSplitter");

    auto* left = new QWidget(RandomSplitter);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(2);
    auto* bar = new QWidget(left);
    auto* bh = new QHBoxLayout(bar);
    bh->setContentsMargins(4, 4, 4, 2);
    SpinEdit1 = new QSpinBox(bar);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(1, 100);
    SpinEdit1->setValue(1);
    Label12 = new QLabel(u("рецептов"), bar);
    Label12->setObjectName("Label12");
    bh->addWidget(SpinEdit1);
    bh->addWidget(Label12);
    bh->addStretch(1);
    lv->addWidget(bar);
    randfind = new QPushButton(u("Найти случайно"), left);
    randfind->setObjectName("randfind");
    randfind->setCursor(Qt::PointingHandCursor);
    lv->addWidget(randfind);
    Ranlist = new QListWidget(left);
    Ranlist->setObjectName("Ranlist");
    Ranlist->setUniformItemSizes(true);
    m_titles = new ResultList(Ranlist);
    lv->addWidget(Ranlist, 1);

    addRecipePane(RandomSplitter, this, left,
                  {ColorMemo4, "ColorMemo4", comm14, "comm14", Splitter23, "Splitter23"}, {{220, 430}});
    v->addWidget(RandomSplitter, 1);

    Wallpaper14 = makeStrip(this, "Wallpaper14");
    SpeedButton47 =
        makeSpeedButton(Wallpaper14, "SpeedButton47", u("Комментарий"), u("Комментарий к рецепту"));
    SpeedButton48 = makeSpeedButton(Wallpaper14, "SpeedButton48", u("Оценить"), u("Оценить"));
    SpeedButton49 = makeSpeedButton(Wallpaper14, "SpeedButton49", u("?"), u("Подсказка"));
    addToStrip(Wallpaper14, SpeedButton47);
    addToStrip(Wallpaper14, SpeedButton48);
    stripLayout(Wallpaper14)->addWidget(SpeedButton49);
    v->addWidget(Wallpaper14);

    connect(randfind, &QPushButton::clicked, this, &RandomPage::randfindClick);
    // Enter in the count field picks, as the button does.
    connect(SpinEdit1, &QAbstractSpinBox::editingFinished, this, [this] {
        if (SpinEdit1->hasFocus())
            randfindClick();
    });
    connect(m_titles, &ResultList::chosen, this, [this] { RanlistClick(); });
    connect(SpeedButton48, &QToolButton::clicked, this, [this] { SpeedButton48Click(); });
    connect(SpeedButton47, &QToolButton::clicked, this, [this] { SpeedButton47Click(); });
}

void RandomPage::pickAtRandom() {
    const int count = SpinEdit1->value();
    if (count == 0)
        return;
    snedar::RandomSeam* random = m_context.platform().random;
    if (!random)
        return;
    const snedar::CatalogTree& tree = m_context.catalogTree();
    std::vector<std::string> titles;
    for (int entry : snedar::randfind(count, snedar::catalogRecipes(tree), *random))
        titles.push_back(tree.entry(entry).text);
    m_titles->setTitles(std::move(titles));
}

std::string RandomPage::selectedTitle() const {
    return m_titles->currentTitle();
}

void RandomPage::showChosenTitle() {
    if (auto title = m_titles->showCurrent())
        m_context.showRecipe(RecipeView::Random, *title);
}
