// The pages of the main window, each made on first need, and the skin
// pictures given to their controls once the controls exist.
#include <QAbstractButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

#include "ui/ColorMemo.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/StartupHost.h"
#include "ui/Wiring.h"
#include "ui/pages/AboutCopyrightPage.h"
#include "ui/pages/AboutLinksPage.h"
#include "ui/pages/AboutProgramPage.h"
#include "ui/pages/AdditivesPage.h"
#include "ui/pages/BarcodePage.h"
#include "ui/pages/CaloriesPage.h"
#include "ui/pages/CatalogPage.h"
#include "ui/pages/DictionaryPage.h"
#include "ui/pages/FullSearchPage.h"
#include "ui/pages/IngredientPage.h"
#include "ui/pages/OldTablesPage.h"
#include "ui/pages/OtherTablesPage.h"
#include "ui/pages/PersonalPage.h"
#include "ui/pages/PrintPage.h"
#include "ui/pages/QuickPage.h"
#include "ui/pages/RandomPage.h"
#include "ui/pages/RatedPage.h"
#include "ui/pages/RatingsPage.h"
#include "ui/pages/SecretsPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/UpdatePage.h"
#include "ui/pages/WeightsPage.h"

using snedar::ui::RecipeView;
using snedar::ui::u;
using PageId = MainWindow::PageId;

namespace {

// Gives every page class a maker with one and the same signature, which is what lets kPageMakers
// hold them all in one table. P needs a constructor taking the window and a parent widget.
template <class P> QWidget* makePage(MainWindow& window, QWidget* parent) {
    return new P(window, parent);
}

// In the order of PageId.
constexpr QWidget* (*kPageMakers[MainWindow::kPageCount])(MainWindow&, QWidget*) = {
    &makePage<CatalogPage>,    &makePage<PersonalPage>,     &makePage<RatedPage>,
    &makePage<FullSearchPage>, &makePage<IngredientPage>,   &makePage<QuickPage>,
    &makePage<RandomPage>,     &makePage<PrintPage>,        &makePage<DictionaryPage>,
    &makePage<AdditivesPage>,  &makePage<BarcodePage>,      &makePage<OldTablesPage>,
    &makePage<WeightsPage>,    &makePage<CaloriesPage>,     &makePage<OtherTablesPage>,
    &makePage<SecretsPage>,    &makePage<SettingsPage>,     &makePage<AboutCopyrightPage>,
    &makePage<AboutLinksPage>, &makePage<AboutProgramPage>, &makePage<UpdatePage>,
    &makePage<RatingsPage>,
};

} // namespace

// These accessors go through builtPage, so calling one makes the page if it does not exist yet;
// code that only wants to look at a page already made uses builtOrNull. The cast is unchecked and
// relies on kPageMakers holding this class at the index of the PageId: Catalog is 0, so
// CatalogPage must stay the first entry.
CatalogPage& MainWindow::catalogPage() {
    return static_cast<CatalogPage&>(builtPage(PageId::Catalog));
}
PersonalPage& MainWindow::personalPage() {
    return static_cast<PersonalPage&>(builtPage(PageId::Personal));
}
RatedPage& MainWindow::ratedPage() {
    return static_cast<RatedPage&>(builtPage(PageId::Rated));
}
FullSearchPage& MainWindow::fullSearchPage() {
    return static_cast<FullSearchPage&>(builtPage(PageId::FullSearch));
}
IngredientPage& MainWindow::ingredientPage() {
    return static_cast<IngredientPage&>(builtPage(PageId::Ingredient));
}
QuickPage& MainWindow::quickPage() {
    return static_cast<QuickPage&>(builtPage(PageId::Quick));
}
RandomPage& MainWindow::randomPage() {
    return static_cast<RandomPage&>(builtPage(PageId::Random));
}
PrintPage& MainWindow::printPage() {
    return static_cast<PrintPage&>(builtPage(PageId::Print));
}
DictionaryPage& MainWindow::dictionaryPage() {
    return static_cast<DictionaryPage&>(builtPage(PageId::Dictionary));
}
AdditivesPage& MainWindow::additivesPage() {
    return static_cast<AdditivesPage&>(builtPage(PageId::Additives));
}
BarcodePage& MainWindow::barcodePage() {
    return static_cast<BarcodePage&>(builtPage(PageId::Barcode));
}
OldTablesPage& MainWindow::oldTablesPage() {
    return static_cast<OldTablesPage&>(builtPage(PageId::OldTables));
}
WeightsPage& MainWindow::weightsPage() {
    return static_cast<WeightsPage&>(builtPage(PageId::Weights));
}
CaloriesPage& MainWindow::caloriesPage() {
    return static_cast<CaloriesPage&>(builtPage(PageId::Calories));
}
OtherTablesPage& MainWindow::otherTablesPage() {
    return static_cast<OtherTablesPage&>(builtPage(PageId::OtherTables));
}
SecretsPage& MainWindow::secretsPage() {
    return static_cast<SecretsPage&>(builtPage(PageId::Secrets));
}
SettingsPage& MainWindow::settingsPage() {
    return static_cast<SettingsPage&>(builtPage(PageId::Settings));
}
AboutCopyrightPage& MainWindow::aboutCopyrightPage() {
    return static_cast<AboutCopyrightPage&>(builtPage(PageId::AboutCopyright));
}
AboutLinksPage& MainWindow::aboutLinksPage() {
    return static_cast<AboutLinksPage&>(builtPage(PageId::AboutLinks));
}
AboutProgramPage& MainWindow::aboutProgramPage() {
    return static_cast<AboutProgramPage&>(builtPage(PageId::AboutProgram));
}
UpdatePage& MainWindow::updatePage() {
    return static_cast<UpdatePage&>(builtPage(PageId::Update));
}
RatingsPage& MainWindow::ratingsPage() {
    return static_cast<RatingsPage&>(builtPage(PageId::Ratings));
}

void MainWindow::addPageTab(QTabWidget* tabs, PageId id, const char* utf8Label) {
    PageSlot& slot = m_pageSlots[std::size_t(id)];
    slot.tabs = tabs;
    slot.standIn = new QWidget(tabs);
    // It takes the focus a tab change hands it, for the page to take over.
    slot.standIn->setFocusPolicy(Qt::StrongFocus);
    tabs->addTab(slot.standIn, u(utf8Label));
}

// Makes the page on the first call and returns the same one afterwards. The order is wire, skin,
// run the queued actions, then swap into the tab, so the page is complete before it can be seen.
// While the page's constructor runs, slot.page is still null, so a constructor that asked the
// window for its own page would start making it again.
QWidget& MainWindow::builtPage(PageId id) {
    PageSlot& slot = m_pageSlots[std::size_t(id)];
    if (slot.page)
        return *slot.page;
    // Stored before the wiring and the actions, so any of them that asks for this page gets it
    // instead of making a second one. The parent is the tab widget, a descendant of the window,
    // which lets applyPendingSkins find the new controls by name.
    slot.page = kPageMakers[std::size_t(id)](*this, slot.tabs);
    wirePage(id, *slot.page);
    applyPendingSkins();
    // What the start-up gave the page while it was not made, in the order
    // given, before the page is first shown.
    const auto actions = std::move(slot.onBuilt);
    // A moved-from vector is only promised to be valid, not empty, so it is emptied explicitly.
    slot.onBuilt.clear();
    for (const auto& action : actions)
        action(*slot.page);
    swapInPage(id, slot.page);
    return *slot.page;
}

void MainWindow::swapInPage(PageId id, QWidget* page) {
    PageSlot& slot = m_pageSlots[std::size_t(id)];
    QTabWidget* tabs = slot.tabs;
    const int at = tabs->indexOf(slot.standIn);
    // The tab keeps its place, caption and picture; nobody hears of the swap.
    // The page goes in beside the stand-in and takes over from it as any page
    // shown takes over (the focus with it), so no other page shows meanwhile.
    const QSignalBlocker quiet(tabs);
    tabs->insertTab(at + 1, page, tabs->tabIcon(at), tabs->tabText(at));
    // A page made while another tab is showing leaves the current tab alone.
    if (tabs->currentIndex() == at)
        tabs->setCurrentIndex(at + 1);
    // removeTab takes the widget out of the tabs but does not delete it, hence the delete that
    // follows.
    tabs->removeTab(at);
    delete slot.standIn;
    slot.standIn = nullptr;
}

void MainWindow::buildShownPages() {
    // Down the current tabs from the top: every page on the way is made.
    QWidget* shown = m_pages->currentWidget();
    while (shown) {
        for (int i = 0; i < kPageCount; ++i) {
            if (m_pageSlots[std::size_t(i)].standIn == shown) {
                shown = &builtPage(PageId(i));
                break;
            }
        }
        auto* tabs = qobject_cast<QTabWidget*>(shown);
        shown = tabs ? tabs->currentWidget() : nullptr;
    }
}

// An action queued here runs once, inside builtPage, after the page is wired and skinned. If it is
// given while the earlier queued actions are running, slot.page is already set, so it runs at
// once, ahead of those still waiting.
void MainWindow::whenPageBuilt(PageId id, std::function<void(QWidget&)> action) {
    PageSlot& slot = m_pageSlots[std::size_t(id)];
    if (slot.page)
        action(*slot.page);
    else
        slot.onBuilt.push_back(std::move(action));
}

void MainWindow::buildAllPages() {
    // Each page made also applies the pending skins, so the names left in m_unskinned after this
    // loop matched no control on any page.
    for (int i = 0; i < kPageCount; ++i)
        (void)builtPage(PageId(i)); // made is all that is asked
    // A skin naming no control is a fault of the skin table.
    for (const QString& name : std::as_const(m_unskinned))
        (void)snedar::ui::namedControl(*this, name.toLatin1().constData()); // it warns; nothing to apply
}

void MainWindow::skinControl(const char* name, const QString& picturePath) {
    const QString key = QString::fromLatin1(name);
    // Recorded first, because skinPicture looks the file up by control name. A later call for the
    // same control replaces the file, and a control still waiting gets the latest one, since
    // m_unskinned holds names only.
    m_skinFiles.insert(key, picturePath);
    if (QWidget* control = findChild<QWidget*>(key))
        snedar::ui::applySkin(control, skinPicture(name));
    else if (!m_unskinned.contains(key))
        m_unskinned.append(key);
}

// The cache is keyed by file, not by control, so controls sharing a picture share one decoding. A
// file that cannot be decoded is cached as a null pixmap and is not tried again.
QPixmap MainWindow::skinPicture(const char* name) {
    const QString file = m_skinFiles.value(QString::fromLatin1(name));
    if (file.isEmpty())
        return {};
    auto decoded = m_skinPictures.find(file);
    if (decoded == m_skinPictures.end())
        decoded = m_skinPictures.insert(file, QPixmap(file));
    return *decoded;
}

void MainWindow::applyPendingSkins() {
    // Looked for in the whole window: a page may put a control of its own
    // on the window itself (the personal recipe editor).
    for (auto name = m_unskinned.begin(); name != m_unskinned.end();) {
        if (QWidget* control = findChild<QWidget*>(*name)) {
            snedar::ui::applySkin(control, skinPicture(name->toLatin1().constData()));
            // erase returns the iterator to the next name, so the loop advances by itself only
            // when nothing was erased; doing both would skip a name.
            name = m_unskinned.erase(name);
        } else {
            ++name;
        }
    }
}

// Links in recipe texts go to Memo1HotSpotClick, not to openLink, which serves the about pages.
void MainWindow::linkRecipeText(ColorMemo* view) {
    connect(view, &ColorMemo::hotSpotClick, this,
            [this](const QString& link) { snedar::ui::Memo1HotSpotClick(*this, link); });
}

// The connection keeps the bare pointer, so file must outlive the button; the callers pass string
// literals.
void MainWindow::wireHelpButton(QAbstractButton* button, const char* file) {
    // Each button opens its page of html/ in the help window.
    connect(button, &QAbstractButton::clicked, this, [this, file] { openHelpPage(file); });
}

// Runs once per page, from builtPage; a second run would double the connections, and one click
// would then act twice. The page's base class decides which switch handles its id, so if a class
// starts or stops deriving from RecipePage, its case must move to the other switch, or it falls to
// the default there and stays unwired.
void MainWindow::wirePage(PageId id, QWidget& page) {
    if (auto* recipes = qobject_cast<RecipePage*>(&page)) {
        connect(recipes, &RecipePage::rateTitle, this, &MainWindow::rateTitle);
        connect(recipes, &RecipePage::commentTitle, this, &MainWindow::commentTitle);
        // Asking to print from any recipe page makes the print page if needed, even if its tab was
        // never opened; closeDown then finds it made and saves its list.
        connect(recipes, &RecipePage::printTitle, this,
                [this](const std::string& title) { printPage().addTitle(title); });
        wireRecipePage(id, page);
    } else {
        wireOtherPage(id, page);
    }
}

// P must have m_recipe and m_helpButton, while m_comment is optional and tested at compile time.
// Renaming m_comment in a page class would still compile, but its comment area would no longer be
// registered with the presenter.
template <class P> void MainWindow::wireRecipeView(P& page, RecipeView view, const char* helpFile) {
    if constexpr (requires { page.m_comment; })
        m_recipes.addView(view, page.m_recipe, page.m_comment);
    else
        m_recipes.addView(view, page.m_recipe);
    linkRecipeText(page.m_recipe);
    wireHelpButton(page.m_helpButton, helpFile);
}

void MainWindow::wireRecipePage(PageId id, QWidget& page) {
    // The recipe texts with links, their comments, and the help of each page.
    switch (id) {
    case PageId::Catalog:
        wireRecipeView(static_cast<CatalogPage&>(page), RecipeView::Catalog, "catalog.htm");
        break;
    // Only the help button is wired here; this page registers no recipe view with the presenter.
    case PageId::Personal:
        wireHelpButton(static_cast<PersonalPage&>(page).m_helpButton, "user.htm");
        break;
    case PageId::FullSearch:
        wireRecipeView(static_cast<FullSearchPage&>(page), RecipeView::FullSearch, "find.htm");
        break;
    case PageId::Ingredient:
        wireRecipeView(static_cast<IngredientPage&>(page), RecipeView::Ingredients, "find.htm");
        break;
    case PageId::Quick:
        wireRecipeView(static_cast<QuickPage&>(page), RecipeView::Quick, "find.htm");
        break;
    case PageId::Random:
        wireRecipeView(static_cast<RandomPage&>(page), RecipeView::Random, "find.htm");
        break;
    case PageId::Dictionary:
        wireRecipeView(static_cast<DictionaryPage&>(page), RecipeView::Dictionary, "slov.htm");
        break;
    case PageId::Ratings:
        wireRecipeView(static_cast<RatingsPage&>(page), RecipeView::Ratings, "reiting.htm");
        break;
    default:
        break;
    }
}

void MainWindow::wireOtherPage(PageId id, QWidget& page) {
    switch (id) {
    case PageId::Rated: {
        auto& p = static_cast<RatedPage&>(page);
        m_recipes.addView(RecipeView::Rated, p.m_recipe);
        wireHelpButton(p.m_helpButton, "ozen.htm");
        break;
    }
    // Two views on one page: the print buffer has a text alone, the print list a text with its
    // comment area.
    case PageId::Print: {
        auto& p = static_cast<PrintPage&>(page);
        m_recipes.addView(RecipeView::PrintBuffer, p.tempprint);
        m_recipes.addView(RecipeView::PrintList, p.m_recipe, p.m_comment);
        wireHelpButton(p.m_helpButton, "print.htm");
        break;
    }
    case PageId::Additives:
        wireHelpButton(static_cast<AdditivesPage&>(page).m_helpButton, "e.htm");
        break;
    case PageId::Settings: {
        auto& p = static_cast<SettingsPage&>(page);
        wireHelpButton(p.m_helpButton, "setting.htm");
        // applySettings passes over a page not made yet, so the page has to pick up the current
        // settings here.
        p.showSettings(m_state.settings);
        break;
    }
    case PageId::AboutCopyright:
        connect(&static_cast<AboutCopyrightPage&>(page), &AboutCopyrightPage::linkClicked, this,
                &MainWindow::ColorMemo3HotSpotClick);
        break;
    case PageId::AboutLinks:
        connect(&static_cast<AboutLinksPage&>(page), &AboutLinksPage::linkClicked, this,
                &MainWindow::ColorMemo3HotSpotClick);
        break;
    default:
        break;
    }
}
