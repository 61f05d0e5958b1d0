/*
 * Lets the user pick ingredients, searches the recipes for them and shows a chosen result with the
 * matching words marked. m_ingredients and the rows of the ingredient list run in step, and the
 * search and the delete command both turn row numbers into vector indexes, so a change to the
 * vector must be followed by a refill of the list. A search runs inside findIng with a wait window
 * open; that window and the search share m_abort. The search also leaves m_foundWords behind for
 * marking the recipes opened later.
 */
#include "ui/pages/IngredientPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "common/Cp1251.h"
#include "cooking/FoundWords.h"
#include "search/IngredientSearch.h"
#include "ui/ColorMemo.h"
#include "ui/QtPlatform.h"
#include "ui/WaitWindow.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"
#include "ui/pages/ResultList.h"

using namespace snedar::ui;

namespace {

QWidget* titled(QWidget* parent, const QString& caption, QWidget* content, QWidget* below = nullptr) {
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* label = new QLabel(caption, w);
    label->setContentsMargins(4, 2, 4, 0);
    v->addWidget(label);
    // The content is created without a parent; from here on the new column owns it and deletes it.
    content->setParent(w);
    // The content takes all the spare height, while the label and the row below keep theirs.
    v->addWidget(content, 1);
    if (below) {
        below->setParent(w);
        v->addWidget(below);
    }
    return w;
}

} // namespace

IngredientPage::IngredientPage(snedar::ui::PageContext& context, QWidget* parent)
    : RecipePage(context, parent) {
    auto* v = pageColumn(this, "IngredientPage");
    m_buttonStrip = makeStrip(this, "IngredientStrip");
    m_printButton = makeSpeedButton(m_buttonStrip, "SpeedButton25", u("В печать"), u("Выбрать для печати"));
    m_helpButton = makeSpeedButton(m_buttonStrip, "SpeedButton22", u("?"), u("Подсказка"));
    addToStrip(m_buttonStrip, m_printButton);
    stripLayout(m_buttonStrip)->addWidget(m_helpButton);
    v->addWidget(m_buttonStrip);

    auto* split = makeSplitter(Qt::Horizontal, this, "IngredientSplitter");
    m_ingredientList = new QListWidget;
    m_ingredientList->setObjectName("ListBox6");
    m_ingredientList->setToolTip(u("Возможные ингредиенты"));
    // Several rows can be selected at once, so searching and deleting both walk over all rows
    // instead of asking for the current one.
    m_ingredientList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* edit = new QWidget;
    auto* eh = new QHBoxLayout(edit);
    eh->setContentsMargins(2, 0, 2, 2);
    m_addButton = makeSpeedButton(edit, "SpeedButton23", u("Добавить"), u("Добавить ингредиент"));
    m_deleteButton = makeSpeedButton(edit, "SpeedButton24", u("Удалить"), u("Удалить ингредиент"));
    eh->addWidget(m_addButton);
    eh->addWidget(m_deleteButton);
    eh->addStretch(1);
    split->addWidget(titled(split, u("Ингредиенты:"), m_ingredientList, edit));

    m_resultList = new QListView;
    m_resultList->setObjectName("ListBox11");
    m_results = new ResultList(m_resultList);
    auto* run = new QWidget;
    auto* rh = new QHBoxLayout(run);
    rh->setContentsMargins(2, 0, 2, 2);
    m_searchButton = makeSpeedButton(run, "SpeedButton26", u("Поиск"), u("Поиск"));
    m_searchButton->setAutoRaise(false);
    rh->addWidget(m_searchButton, 1);
    auto* results = new QWidget;
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(2);
    resultsLayout->addWidget(run);
    resultsLayout->addWidget(titled(results, u("Найдено:"), m_resultList), 1);
    split->addWidget(results);

    m_recipe = makeRecipeView(this, "Memo10");
    m_comment = makeCommentView(this, "Comm3");
    m_recipeAndComment = makeViewWithComment(split, "Splitter16", m_recipe, m_comment);
    split->addWidget(m_recipeAndComment);
    // The lists widen with the window too.
    shareSplitter(split, {150, 170, 330}, {1, 1, 3});
    v->addWidget(split, 1);

    connect(m_searchButton, &QToolButton::clicked, this, &IngredientPage::SpeedButton26Click);
    connect(m_addButton, &QToolButton::clicked, this, &IngredientPage::IngrAddClick);
    connect(m_deleteButton, &QToolButton::clicked, this, &IngredientPage::IngrdeleteClick);
    connect(m_printButton, &QToolButton::clicked, this, [this] { printSelected(*m_results); });
    connect(m_results, &ResultList::chosen, this, [this] { ListBox11Click(); });
}

void IngredientPage::setFallbackStripPicture(const QPixmap& picture) {
    // A picture the strip already has is kept; only an empty strip takes the fallback.
    if (m_buttonStrip->picture().isNull())
        m_buttonStrip->setPicture(picture);
}

void IngredientPage::clearIngredients() {
    // Both are emptied together; rows left without names behind them would make findIng index past
    // the end of the vector.
    m_ingredients.clear();
    m_ingredientList->clear();
}

void IngredientPage::setIngredients(const std::vector<std::string>& cp1251Names) {
    m_ingredients = cp1251Names;
    // Sorted before the list is filled, so the rows get the same order as the vector. The stable
    // sort leaves names that compare equal in the order they were given.
    std::stable_sort(m_ingredients.begin(), m_ingredients.end(), snedar::ingredientLess);
    fillIngredientList();
}

void IngredientPage::fillIngredientList() {
    QStringList items;
    items.reserve(static_cast<qsizetype>(m_ingredients.size()));
    for (const auto& n : m_ingredients)
        items << fromCp(n);
    // The whole list is rebuilt, which also drops the selection; addIngredient therefore selects
    // its new row only after this.
    m_ingredientList->clear();
    m_ingredientList->addItems(items);
}

std::string IngredientPage::selectedTitle() const {
    return m_results->currentTitle();
}

void IngredientPage::searchByIngredients() {
    // Cleared for each search: a flag left set by an earlier one would still be set for this one.
    m_abort = false;
    findIng();
}

void IngredientPage::findIng() {
    std::vector<std::string> chosen;
    for (int i = 0; i < m_ingredientList->count(); ++i) {
        if (m_ingredientList->item(i)->isSelected())
            chosen.push_back(m_ingredients[static_cast<std::size_t>(i)]);
    }
    // Nothing selected means nothing to search. A non-null m_wait means a search is already
    // running, and a second one must not start inside it.
    if (chosen.empty() || m_wait)
        return;
    // The search makes its own wait window and frees it when it ends, however it ends.
    auto wait = std::make_unique<WaitWindow>(m_context);
    // Set before pumpEvents, because the search button is still enabled at that point and m_wait
    // alone stops a second press.
    m_wait = wait.get();
    wait->setAbortFlag(&m_abort);
    wait->setMaximum(m_context.catalogCount());
    wait->setPosition(0);
    wait->show();
    m_context.platform().pumpEvents();

    m_searchButton->setEnabled(false);
    m_results->clear();
    // Kept in a member because the words are needed after the search, when showChosenResult marks
    // them.
    m_foundWords = snedar::ingredientSearchWords(m_context.appFolder(), chosen);
    // The old results are gone, so the recipe opened from them goes too.
    m_recipe->clearLines();
    // The gauge moves in steps it can show (about a pixel each); setting it for
    // every record would cost more than testing the record.
    const long step = std::max(1, m_context.catalogCount() / 200);
    long shown = 0;
    // The hook holds a raw pointer to the window and a reference to the local shown, so it may be
    // called only until the search returns.
    snedar::IngredientSearchHooks hooks{&m_abort, [w = wait.get(), step, &shown](long tested) {
                                            if (tested - shown < step)
                                                return;
                                            shown = tested;
                                            // The gauge takes an int, while long is wider on some
                                            // platforms; the count is capped before the cast.
                                            w->setPosition(
                                                static_cast<int>(std::min<long>(tested, INT32_MAX)));
                                        }};
    // The qualified name selects the search function of the core; a plain findIng would mean this
    // method.
    snedar::findIng(
        m_context.appFolder(), m_context.volumes(), chosen, m_context.platform(),
        [this](const std::string& title) {
            m_results->append(title);
            // Flushed for every title, so each result is listed as soon as it is found.
            m_results->flush();
        },
        hooks);
    wait->close();
    // Cleared before the window is freed, so the member never points to a deleted window; it also
    // allows the next search.
    m_wait = nullptr;
    wait.reset();
    m_searchButton->setEnabled(true);
    // As the full search does: the count, 0 included.
    m_context.setPanelText(0, u("Найдено: ") + QString::number(m_results->titles().size()));
    m_context.setPanelText(1, u("Поиск завершен"));
}

void IngredientPage::showChosenResult() {
    if (auto title = m_results->showCurrent()) {
        m_context.showRecipe(RecipeView::Ingredients, *title);
        QStringList words;
        for (const std::string& w : m_foundWords)
            words.push_back(fromCp(w));
        // Marking comes after showRecipe, since it works on the text now in the view.
        m_recipe->markFound(words);
    }
}

void IngredientPage::addIngredient() {
    std::string added;
    const auto result =
        snedar::addIngredient(m_context.appFolder(), m_ingredients, m_context.platform(), &added);
    // Any other outcome, or an empty name, leaves the list and its selection alone.
    if (result != snedar::IngredientEdit::Done || added.empty())
        return;
    fillIngredientList();
    // The new name may have landed anywhere in the vector, so its index is looked up; after the
    // refill that index is also its row.
    auto it = std::find(m_ingredients.begin(), m_ingredients.end(), added);
    if (it != m_ingredients.end())
        m_ingredientList->setCurrentRow(static_cast<int>(it - m_ingredients.begin()));
}

void IngredientPage::deleteIngredients() {
    std::vector<int> selected;
    for (int i = 0; i < m_ingredientList->count(); ++i) {
        if (m_ingredientList->item(i)->isSelected())
            selected.push_back(i);
    }
    if (selected.empty())
        return;
    // The core tells the user when the file cannot be written, and then keeps the list.
    if (snedar::deleteIngredient(m_context.appFolder(), m_ingredients, selected, m_context.platform()) !=
        snedar::IngredientEdit::Done)
        return;
    // Brings the rows back in step with the shortened vector.
    fillIngredientList();
}
