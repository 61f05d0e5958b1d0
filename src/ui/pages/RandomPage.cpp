/*
 * Builds a page that draws a chosen number of recipes from the catalog and lists their titles
 * beside a recipe pane. The button or Enter leads through randfindClick to pickAtRandom, which
 * replaces the contents of m_titles. A line chosen there comes back as the chosen signal and ends
 * in showChosenTitle, which asks the page context to show the recipe. Rating and commenting work
 * on the same m_titles, so they follow the list's own idea of the chosen line.
 */
#include "ui/pages/RandomPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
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
    m_titlesAndRecipe = makeSplitter(Qt::Horizontal, this, "RandomSplitter");

    auto* left = new QWidget(m_titlesAndRecipe);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(2);
    auto* bar = new QWidget(left);
    auto* bh = new QHBoxLayout(bar);
    bh->setContentsMargins(4, 4, 4, 2);
    m_count = new QSpinBox(bar);
    m_count->setObjectName("SpinEdit1");
    m_count->setRange(1, 100);
    m_count->setValue(1);
    // The first caption is set by hand because valueChanged is connected later and fires only on a
    // change; without this the label would stay blank until the user altered the count.
    m_countCaption = new QLabel(recipesWord(m_count->value()), bar);
    m_countCaption->setObjectName("Label12");
    // The caption agrees with the count: "1 рецепт", "3 рецепта", "5 рецептов".
    connect(m_count, &QSpinBox::valueChanged, m_countCaption,
            [this](int n) { m_countCaption->setText(recipesWord(n)); });
    bh->addWidget(m_count);
    bh->addWidget(m_countCaption);
    bh->addStretch(1);
    lv->addWidget(bar);
    m_findButton = new QPushButton(u("Найти случайно"), left);
    m_findButton->setObjectName("randfind");
    m_findButton->setCursor(Qt::PointingHandCursor);
    lv->addWidget(m_findButton);
    m_titleList = new QListView(left);
    m_titleList->setObjectName("Ranlist");
    m_titles = new ResultList(m_titleList);
    lv->addWidget(m_titleList, 1);

    addRecipePane(m_titlesAndRecipe, this, left,
                  {m_recipe, "ColorMemo4", m_comment, "comm14", m_recipeAndComment, "Splitter23"},
                  {{220, 430}});
    v->addWidget(m_titlesAndRecipe, 1);

    m_buttonStrip = makeStrip(this, "Wallpaper14");
    m_commentButton =
        makeSpeedButton(m_buttonStrip, "SpeedButton47", u("Комментарий"), u("Комментарий к рецепту"));
    m_rateButton = makeSpeedButton(m_buttonStrip, "SpeedButton48", u("Оценить"), u("Оценить"));
    m_helpButton = makeSpeedButton(m_buttonStrip, "SpeedButton49", u("?"), u("Подсказка"));
    addToStrip(m_buttonStrip, m_commentButton);
    addToStrip(m_buttonStrip, m_rateButton);
    stripLayout(m_buttonStrip)->addWidget(m_helpButton);
    v->addWidget(m_buttonStrip);

    connect(m_findButton, &QPushButton::clicked, this, &RandomPage::randfindClick);
    // Enter in the count field picks, as the button does.
    connect(m_count, &QAbstractSpinBox::editingFinished, this, [this] {
        // editingFinished also comes when the field loses focus. Without this test, typing 5 and
        // then clicking the button would pick twice: once on leaving the field and once for the
        // click.
        if (m_count->hasFocus())
            randfindClick();
    });
    connect(m_titles, &ResultList::chosen, this, [this] { RanlistClick(); });
    connect(m_rateButton, &QToolButton::clicked, this, [this] { SpeedButton48Click(); });
    connect(m_commentButton, &QToolButton::clicked, this, [this] { SpeedButton47Click(); });
}

void RandomPage::pickAtRandom() {
    const int count = m_count->value();
    if (count == 0)
        return;
    snedar::RandomSeam* random = m_context.platform().random;
    // Without a random source the list keeps its former titles.
    if (!random)
        return;
    const snedar::CatalogTree& tree = m_context.catalogTree();
    std::vector<std::string> titles;
    // randfind gives entry numbers of the tree, not texts; each is turned into its title here, in
    // the order drawn.
    for (int entry : snedar::randfind(count, snedar::catalogRecipes(tree), *random))
        titles.push_back(tree.entry(entry).text);
    m_titles->setTitles(std::move(titles));
}

std::string RandomPage::selectedTitle() const {
    return m_titles->currentTitle();
}

void RandomPage::showChosenTitle() {
    // With no current line showCurrent gives nothing, and the recipe on view stays as it is.
    if (auto title = m_titles->showCurrent())
        m_context.showRecipe(RecipeView::Random, *title);
}
