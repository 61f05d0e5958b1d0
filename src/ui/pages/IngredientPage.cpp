#include "ui/pages/IngredientPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "search/IngredientSearch.h"
#include "ui/ColorMemo.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/RecipePresenter.h"
#include "ui/WaitWindow.h"
#include "ui/Wallpaper.h"
#include "ui/pages/FullSearchPage.h"
#include "ui/pages/PageKit.h"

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
    content->setParent(w);
    v->addWidget(content, 1);
    if (below) {
        below->setParent(w);
        v->addWidget(below);
    }
    return w;
}

} // namespace

IngredientPage::IngredientPage(TForm1& form, QWidget* parent) : QWidget(parent), m_form(form) {
    setObjectName("IngredientPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    IngredientStrip = makeStrip(this, "IngredientStrip");
    SpeedButton25 = makeSpeedButton(IngredientStrip, "SpeedButton25", u("В печать"), u("Выбрать для печати"));
    SpeedButton22 = makeSpeedButton(IngredientStrip, "SpeedButton22", u("?"), u("Подсказка"));
    addToStrip(IngredientStrip, SpeedButton25);
    stripLayout(IngredientStrip)->addWidget(SpeedButton22);
    v->addWidget(IngredientStrip);

    auto* split = makeSplitter(Qt::Horizontal, this, "IngredientSplitter");
    ListBox6 = new QListWidget;
    ListBox6->setObjectName("ListBox6");
    ListBox6->setToolTip(u("Возможные инградиенты"));
    ListBox6->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* edit = new QWidget;
    auto* eh = new QHBoxLayout(edit);
    eh->setContentsMargins(2, 0, 2, 2);
    SpeedButton23 = makeSpeedButton(edit, "SpeedButton23", u("Добавить"), u("Добавить инградиент"));
    SpeedButton24 = makeSpeedButton(edit, "SpeedButton24", u("Удалить"), u("удалить инградиент"));
    eh->addWidget(SpeedButton23);
    eh->addWidget(SpeedButton24);
    eh->addStretch(1);
    split->addWidget(titled(split, u("Инградиенты:"), ListBox6, edit));

    ListBox11 = new QListWidget;
    ListBox11->setObjectName("ListBox11");
    ListBox11->setUniformItemSizes(true);
    auto* run = new QWidget;
    auto* rh = new QHBoxLayout(run);
    rh->setContentsMargins(2, 0, 2, 2);
    SpeedButton26 = makeSpeedButton(run, "SpeedButton26", u("Поиск"), u("Поиск"));
    SpeedButton26->setAutoRaise(false);
    rh->addWidget(SpeedButton26, 1);
    auto* results = new QWidget;
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(2);
    resultsLayout->addWidget(run);
    resultsLayout->addWidget(titled(results, u("Найдено:"), ListBox11), 1);
    split->addWidget(results);

    Memo10 = makeRecipeView(this, "Memo10");
    Comm3 = makeCommentView(this, "Comm3");
    Splitter16 = makeViewWithComment(split, "Splitter16", Memo10, Comm3);
    split->addWidget(Splitter16);
    split->setStretchFactor(2, 1);
    split->setSizes({150, 170, 330});
    v->addWidget(split, 1);

    connect(SpeedButton26, &QToolButton::clicked, this, &IngredientPage::SpeedButton26Click);
    connect(SpeedButton23, &QToolButton::clicked, this, &IngredientPage::IngrAddClick);
    connect(SpeedButton24, &QToolButton::clicked, this, &IngredientPage::IngrdeleteClick);
    connect(ListBox11, &QListWidget::itemSelectionChanged, this, [this] {
        if (newlyChosen(ListBox11, m_shownRow))
            ListBox11Click();
    });
    connect(ListBox11, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (ListBox11->row(item) != m_shownRow)
            ListBox11Click();
    });
}

void IngredientPage::showEvent(QShowEvent* event) {
    // The page has no picture of its own in the skin table: it wears the one of the full search.
    if (IngredientStrip->picture().isNull())
        IngredientStrip->setPicture(m_form.fullSearchPage().Wallpaper5->picture());
    QWidget::showEvent(event);
}

void IngredientPage::clearIngredients() {
    m_ingredients.clear();
    ListBox6->clear();
}

void IngredientPage::setIngredients(const std::vector<std::string>& cp1251Names) {
    m_ingredients = cp1251Names;
    std::stable_sort(m_ingredients.begin(), m_ingredients.end(), snedar::ingredientLess);
    fillIngredientList();
}

void IngredientPage::fillIngredientList() {
    QStringList items;
    items.reserve(static_cast<qsizetype>(m_ingredients.size()));
    for (const auto& n : m_ingredients)
        items << fromCp(n);
    ListBox6->clear();
    ListBox6->addItems(items);
}

std::string IngredientPage::selectedTitle() const {
    const int row = ListBox11->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_results.size())
        return {};
    return m_results[static_cast<std::size_t>(row)];
}

void IngredientPage::SpeedButton26Click() {
    m_abort = false;
    findIng();
}

void IngredientPage::findIng() {
    std::vector<std::string> chosen;
    for (int i = 0; i < ListBox6->count(); ++i) {
        if (ListBox6->item(i)->isSelected())
            chosen.push_back(m_ingredients[static_cast<std::size_t>(i)]);
    }
    if (chosen.empty() || m_wait)
        return;
    // The search makes its own wait window and frees it when it ends, however it ends.
    auto wait = std::make_unique<TForm3>(m_form);
    m_wait = wait.get();
    wait->setAbortFlag(&m_abort);
    wait->setMaximum(m_form.catalogCount());
    wait->setPosition(0);
    wait->show();
    m_form.platform().pumpEvents();

    SpeedButton26->setEnabled(false);
    ListBox11->clear();
    m_results.clear();
    m_shownRow = -1;
    Memo10->clearLines();
    // The gauge moves in steps it can show (about a pixel each); setting it for
    // every record would cost more than testing the record.
    const long step = std::max(1, m_form.catalogCount() / 200);
    long shown = 0;
    snedar::IngredientSearchHooks hooks{&m_abort, [w = wait.get(), step, &shown](long tested) {
                                            if (tested - shown < step)
                                                return;
                                            shown = tested;
                                            w->setPosition(
                                                static_cast<int>(std::min<long>(tested, INT32_MAX)));
                                        }};
    snedar::findIng(
        m_form.appFolder(), m_form.volumes(), chosen, m_form.platform(),
        [this](const std::string& title) {
            m_results.push_back(title);
            ListBox11->addItem(fromCp(title));
        },
        hooks);
    wait->close();
    m_wait = nullptr;
    wait.reset();
    SpeedButton26->setEnabled(true);
}

void IngredientPage::ListBox11Click() {
    const int row = ListBox11->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_results.size())
        return;
    m_shownRow = row;
    OutMemo(m_form, m_results[static_cast<std::size_t>(row)], 4);
}

void IngredientPage::IngrAddClick() {
    std::string added;
    if (snedar::addIngredient(m_form.appFolder(), m_ingredients, m_form.platform(), &added) ==
            snedar::IngredientEdit::Cancelled ||
        added.empty())
        return;
    fillIngredientList();
    auto it = std::find(m_ingredients.begin(), m_ingredients.end(), added);
    if (it != m_ingredients.end())
        ListBox6->setCurrentRow(static_cast<int>(it - m_ingredients.begin()));
}

void IngredientPage::IngrdeleteClick() {
    std::vector<int> selected;
    for (int i = 0; i < ListBox6->count(); ++i) {
        if (ListBox6->item(i)->isSelected())
            selected.push_back(i);
    }
    if (selected.empty())
        return;
    snedar::deleteIngredient(m_form.appFolder(), m_ingredients, selected, m_form.platform());
    fillIngredientList();
}
