/*
 * Drives the recipe search pages through their widgets and checks the lists, status panels,
 * ingredient file and user messages against a small installation built on disk. PageAlone puts one
 * page into a fake context; Fixture starts the whole program, for tests that switch pages or use
 * the main window's own panels. Searches pump through HookPump: a test sets the hook first, then
 * starts the search with a key or click, and the hook runs inside that search to record passing
 * states in local flags. The flags and the results are compared after the key or click returns,
 * when the search has ended.
 */
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <functional>

#include "app/StartupSequence.h"
#include "common/Cp1251.h"
#include "common/TextFile.h"
#include "support/AppFolderBuilder.h"
#include "support/DiskFull.h"
#include "support/FakePageContext.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "support/ShownProgram.h"
#include "ui/CatalogModel.h"
#include "ui/ColorMemo.h"
#include "ui/FrameAnimation.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/WaitWindow.h"
#include "ui/pages/CatalogPage.h"
#include "ui/pages/DictionaryPage.h"
#include "ui/pages/FullSearchPage.h"
#include "ui/pages/IngredientPage.h"
#include "ui/pages/QuickPage.h"
#include "ui/pages/RandomPage.h"

using namespace snedar::test;
using snedar::ui::RecipeView;

namespace {

using TestProgram = snedar::test::ShownProgram;

// The event pump of the searches, with a hook to look at the window while a search runs.
class HookPump : public snedar::EventPump {
public:
    // Runs synchronously in the middle of a search and may be empty. Set it before starting the
    // search; it stays in force for later searches until it is reset to nullptr.
    std::function<void()> hook;
    // Counts pumps over the life of the fixture, so a test compares two readings. An unchanged
    // count shows that no search loop ran.
    int calls = 0;
    // Delivers no Qt events itself: during a search the hook sees what the search has already
    // changed, and a click has to be sent by the hook.
    void processEvents() override {
        ++calls;
        if (hook)
            hook();
    }
};

// Writes two volumes with five recipes under two headings, so db/base.lst has seven entries. The
// tests rely on exact words here: "капуст" occurs in two recipes, "яйц" in two others, and
// "капусты" in one title only. Changing a word or the order changes the expected lists and row
// numbers below. The catalog indents by space in one section and by tab in the other, and both
// must show without the indent.
void buildInstallation(AppFolderBuilder& app, int extraRecords = 0) {
    std::vector<AppFolderBuilder::Record> soups = {
        {"Борщ украинский", {"Свёкла 300 г", "Капуста", "Варить {Как варить бульон}"}, "", "borsch.gif"},
        {"Щи из свежей капусты", {"Капуста 500 г", "Морковь"}},
        {"Уха, по-фински", {"Сёмга", "Сливки"}, "uha.jpg", ""}};
    // The extra records go into vol1.dat but not into db/base.lst, so the catalog keeps its seven
    // entries. Each has "Капуста" in its body and not in its title, so an ingredient search finds
    // all of them.
    for (int i = 0; i < extraRecords; ++i)
        soups.push_back({"Суп номер " + std::to_string(i), {"Вода", "Соль", "Капуста"}});
    // In ingr.lst the part before the first colon is the name the list shows, as "Капуста" for
    // "Капуста:капуст". The file is deliberately not in alphabetical order, so the tests can tell
    // file order from list order.
    app.installation()
        .volume("vol1.dat", soups)
        .volume("vol2.dat", {{"Блины", {"Мука", "Молоко", "Яйца 2 шт."}}, {"Сырники", {"Творог", "Яйцо"}}})
        .volumeList({"vol1.dat", "vol2.dat"})
        .lines("db/base.lst", {"Супы", " Борщ украинский", " Щи из свежей капусты", " Уха, по-фински",
                               "Выпечка", "\tБлины", "\tСырники"})
        .lines("db/clovar.lst", {"Блины", "капусты", "уха"})
        .lines("db/ingr.lst", {"Капуста:капуст", "Яйца:яйцо:яиц", "Мука", "Свёкла"})
        .lines("db/secret.db", {"####", "Как варить бульон", "Медленно.", "####", "Про капусту", "Солить."});
}

// QListWidget is itself a QListView, so a call with a list widget picks this overload as the
// closer match.
QStringList texts(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads the model's display text row by row, so rows scrolled out of view count too and the view
// need not be shown.
QStringList texts(QListView* list) {
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        out << list->model()->index(r, 0).data().toString();
    return out;
}

// As a click on the row: current and selected.
void setRow(QListView* list, int row) {
    list->setCurrentIndex(list->model()->index(row, 0));
}

// Saves the window showing page when SNEDAR_SCREENSHOTS names a folder.
void screenshot(MainWindow* form, QWidget* page, const char* name) {
    // With the variable unset the function returns before it touches the tabs, so an ordinary run
    // keeps the page the test has chosen.
    const QByteArray dir = qgetenv("SNEDAR_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    form->m_pages->setCurrentIndex(0);
    // Search pages sit one level deeper, in m_searchPages, which is itself a page of
    // m_recipePages. indexOf gives -1 for a page that is not among them, and such a page is then
    // selected directly.
    form->m_recipePages->setCurrentWidget(form->m_searchPages->indexOf(page) >= 0 ? form->m_searchPages
                                                                                  : page);
    if (form->m_searchPages->indexOf(page) >= 0)
        form->m_searchPages->setCurrentWidget(page);
    // Lets the tab change take effect in layout and painting before the window is grabbed.
    QApplication::processEvents();
    form->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Made before the program, which pumps through it from its start.
struct WithPump {
    HookPump pump;
};

// The order of the bases matters: C++ builds them from left to right, so the folder and the pump
// exist when RunningProgram takes app.path() and &pump. They are destroyed in reverse, so the pump
// outlives the program that holds its address.
struct Fixture : snedar::test::BuiltFolder, WithPump, snedar::test::RunningProgram {
    explicit Fixture(int extraRecords = 0)
        : BuiltFolder([extraRecords](AppFolderBuilder& folder) { buildInstallation(folder, extraRecords); }),
          RunningProgram(app.path(), &pump) {
        form->resize(900, 600);
        // A message at start-up is only logged, as the test may still be valid; its first text
        // helps to explain a later failure.
        if (!fake.messages.empty())
            qWarning("start-up said: %s", fake.messageTexts().front().c_str());
    }
    // Set after the bases are built and before the constructor's body, which already uses it.
    MainWindow* form = program.mainWindow();
};

// The start-up's part for each page alone: its recipe view, and the lists it is handed.
void prepare(FakePageContext& c, FullSearchPage& p) {
    // PageAlone's constructor picks the overload by page type, so a page class needs its own
    // prepare before it can be tested alone.
    c.recipes.addView(RecipeView::FullSearch, p.m_recipe, p.m_comment);
}
void prepare(FakePageContext& c, IngredientPage& p) {
    c.recipes.addView(RecipeView::Ingredients, p.m_recipe, p.m_comment);
    // value() needs the file to be readable, so the installation must be built before this runs.
    p.setIngredients(snedar::app::ingredientNames(snedar::readLines(c.appFolder() + "/db/ingr.lst").value()));
}
void prepare(FakePageContext& c, QuickPage& p) {
    c.recipes.addView(RecipeView::Quick, p.m_recipe, p.m_comment);
}
void prepare(FakePageContext& c, RandomPage& p) {
    c.recipes.addView(RecipeView::Random, p.m_recipe, p.m_comment);
}

// One search page alone on the installation, the searches pumping through pump.
template <typename Page> struct PageAlone {
    // The steps depend on each other: the folder is filled before a page reads from it, and the
    // pump is put into the platform before the context is made from that platform.
    explicit PageAlone(int extraRecords = 0) {
        buildInstallation(app, extraRecords);
        platform = fake.platform();
        platform.pump = &pump;
        context = std::make_unique<FakePageContext>(platform, app.path());
        // The catalog's view is registered although no catalog page is made, so a test can check
        // that choosing a recipe elsewhere empties it.
        context->recipes.addView(RecipeView::Catalog, &catalogView);
        // The window is the parent and deletes the page, so the page must not be deleted here.
        page = new Page(*context, &context->window);
        prepare(*context, *page);
        context->showPage(page);
    }
    // Looks up by object name and type together and gives null when either differs, so a renamed
    // widget shows up as a null pointer in the test.
    template <typename T> T* find(const char* name) { return context->window.findChild<T*>(name); }
    QString panelText(int panel) const { return context->panelText(panel); }
    void screenshot(const char* name) {
        const QByteArray dir = qgetenv("SNEDAR_SCREENSHOTS");
        if (!dir.isEmpty())
            context->window.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
    }
    AppFolderBuilder app;
    FakePlatform fake;
    // Pump and platform are declared before context, so they outlive it and the page inside its
    // window.
    HookPump pump;
    snedar::Platform platform;
    std::unique_ptr<FakePageContext> context;
    ColorMemo catalogView;
    Page* page = nullptr;
};

} // namespace

// Each test builds its own installation, so changes to ingr.lst or to the selection do not carry
// over and the tests do not depend on their order.
class SearchPagesTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void fullSearchFindsTypedCyrillicAndShowsTheRecipe();
    void catalogSearchAndPictureSearch();
    void queryBarFollowsTheSplitter();
    void ingredientSearchByTheSelectedEntries();
    void ingredientCancelStopsTheSearch();
    void ingredientsAreAddedAndDeleted();
    void quickSearchOnEveryKeyStroke();
    void randomChoiceGivesTheCount();
    void dictionaryListsTitlesHavingTheWord();
    void listsShowOnlyWhatTheKeyboardChooses();
    void printButtonsAskForTheSelectedTitle();
};

void SearchPagesTest::fullSearchFindsTypedCyrillicAndShowsTheRecipe() {
    PageAlone<FullSearchPage> f;
    auto* edit = f.find<QLineEdit>("Edit3");
    auto* list = f.find<QListView>("ListBox5");
    auto* box = f.find<QCheckBox>("BorCheck1");
    auto* busy = f.find<QWidget>("Panel12");
    QVERIFY(edit && list && box && busy);
    QVERIFY(box->isChecked());
    QCOMPARE(box->toolTip(), u("Производить поиск в тексте"));
    QVERIFY(busy->isHidden());

    bool busyShown = false, animating = false;
    auto* animation = f.find<FrameAnimation>("Animate2");
    // The flags are latched with "or": one pump that sees the panel or the animation is enough,
    // and later pumps cannot clear them.
    f.pump.hook = [&] {
        busyShown = busyShown || !busy->isHidden();
        animating = animating || animation->isRunning();
    };
    typeKeys(edit, u("капуст"));
    QCOMPARE(edit->text(), u("капуст"));
    // The search runs to its end inside the key event, so the list can be compared at once,
    // without waiting.
    QTest::keyClick(edit, Qt::Key_Return);
    // Title and text alike; each record once.
    QCOMPARE(texts(list), QStringList({u("Борщ украинский"), u("Щи из свежей капусты")}));
    QVERIFY(busyShown && animating);
    QVERIFY(busy->isHidden());
    QVERIFY(!animation->isRunning());

    // "Борщ украинский" matched by its body alone, "Щи из свежей капусты" by title and body, so
    // row 0 is the recipe found through the text search.
    setRow(list, 0);
    auto* memo = f.find<ColorMemo>("Memo9");
    QVERIFY(memo->toPlainText().startsWith(u("Свёкла 300 г")));
    QCOMPARE(f.page->selectedTitle(), snedar::cp1251("Борщ украинский"));

    // The button does what Enter does, emptying the list first.
    edit->setText(u("ЯЙЦ"));
    f.find<QToolButton>("SpeedButton21")->click();
    // The earlier two hits are gone, and the capitals match "Яйца" in one body and "Яйцо" in the
    // other: the comparison ignores case in Cyrillic as well.
    QCOMPARE(texts(list), QStringList({u("Блины"), u("Сырники")}));
    QCOMPARE(f.panelText(0), u("Найдено: 2"));
    // A search that finds nothing says so.
    edit->setText(u("ананас"));
    f.find<QToolButton>("SpeedButton21")->click();
    QCOMPARE(list->model()->rowCount(), 0);
    QCOMPARE(f.panelText(0), u("Найдено: 0"));
    QCOMPARE(f.panelText(1), u("Поиск завершен"));
    // Searches again so that the picture shows a filled list.
    edit->setText(u("ЯЙЦ"));
    f.find<QToolButton>("SpeedButton21")->click();
    f.screenshot("full-search");
}

void SearchPagesTest::catalogSearchAndPictureSearch() {
    PageAlone<FullSearchPage> f;
    auto* edit = f.find<QLineEdit>("Edit3");
    auto* list = f.find<QListView>("ListBox5");
    // Unchecked, the search goes through the catalog's entries instead of the recipe bodies, so a
    // heading such as "Выпечка" can be found too.
    f.find<QCheckBox>("BorCheck1")->setChecked(false);
    edit->setText(u("Бл"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(texts(list), QStringList({u("Блины")})); // without its tab
    edit->setText(u("ВЫПЕЧ"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(texts(list), QStringList({u("Выпечка")}));

    // The picture search adds to the list: GIF pictures, and bodies of records without pictures.
    edit->setText(u("творог"));
    auto* pictures = f.find<QToolButton>("SpeedButton31");
    QCOMPARE(pictures->toolTip(), u("Подобрать рецепты с картинками"));
    // "Выпечка" stays from the search before. "Борщ украинский" comes in for its GIF though it has
    // no "творог", "Сырники" for the word in its body; "Уха, по-фински", which has only a JPG,
    // stays out.
    pictures->click();
    QCOMPARE(texts(list), QStringList({u("Выпечка"), u("Борщ украинский"), u("Сырники")}));
    // Nothing is checked for duplicates: the same two titles are appended again, so three rows
    // become five.
    pictures->click();
    QCOMPARE(list->model()->rowCount(), 5);
}

void SearchPagesTest::queryBarFollowsTheSplitter() {
    PageAlone<FullSearchPage> f;
    auto* splitter = f.find<QSplitter>("Splitter6");
    splitter->setSizes({300, 500});
    QApplication::processEvents();
    // QSplitter reports splitterMoved for a dragged handle and not for setSizes, so the page's
    // handler is called by hand, after the new sizes have been laid out.
    f.page->Splitter6Moved();
    // The width is read back because the splitter may adjust the requested 300 to fit. For a pane
    // of exactly 300 the button would stand at 272 and the field would be 260 wide.
    const int pane = splitter->widget(0)->width();
    QCOMPARE(f.find<QToolButton>("SpeedButton21")->x(), pane - 28);
    QCOMPARE(f.find<QLineEdit>("Edit3")->width(), pane - 40);
}

void SearchPagesTest::ingredientSearchByTheSelectedEntries() {
    PageAlone<IngredientPage> f;
    auto* ingredients = f.find<QListWidget>("ListBox6");
    auto* results = f.find<QListView>("ListBox11");
    auto* search = f.find<QToolButton>("SpeedButton26");
    QCOMPARE(texts(ingredients), QStringList({u("Капуста"), u("Мука"), u("Свёкла"), u("Яйца")}));
    QCOMPARE(ingredients->selectionMode(), QAbstractItemView::ExtendedSelection);

    bool waitShown = false, buttonDisabled = false;
    // Starts at -1, a value no gauge has here, so a wait window that never appeared fails the
    // comparison with 7.
    int gaugeMax = -1;
    f.pump.hook = [&] {
        if (WaitWindow* w = f.page->waitWindow()) {
            waitShown = waitShown || w->isVisible();
            gaugeMax = w->m_progress->maximum();
        }
        buttonDisabled = buttonDisabled || !search->isEnabled();
    };
    // A recipe must have all selected ingredients: "Щи из свежей капусты" has cabbage but no
    // beetroot and is left out.
    ingredients->item(0)->setSelected(true); // Капуста
    ingredients->item(2)->setSelected(true); // Свёкла
    search->click();
    QCOMPARE(texts(results), QStringList({u("Борщ украинский")}));
    QCOMPARE(f.panelText(0), u("Найдено: 1"));
    QVERIFY(waitShown && buttonDisabled);
    QCOMPARE(gaugeMax, 7); // the catalog entry count
    QVERIFY(!f.page->waitWindow());
    QVERIFY(search->isEnabled());

    // Nothing selected: no search, the list stays.
    f.pump.hook = nullptr;
    ingredients->clearSelection();
    // The result list would look the same after a repeated search, so the pump count is what
    // proves that none was started.
    const int pumped = f.pump.calls;
    search->click();
    QCOMPARE(texts(results), QStringList({u("Борщ украинский")}));
    QCOMPARE(f.pump.calls, pumped);

    setRow(results, 0);
    QVERIFY(f.find<ColorMemo>("Memo10")->toPlainText().contains(u("Капуста")));
    f.screenshot("ingredients");
}

void SearchPagesTest::ingredientCancelStopsTheSearch() {
    // 3000 extra records make the search long enough to be still running at the fiftieth pump.
    PageAlone<IngredientPage> f(3000);
    auto* ingredients = f.find<QListWidget>("ListBox6");
    auto* results = f.find<QListView>("ListBox11");
    ingredients->item(0)->setSelected(true); // Капуста: every extra record has it
    int positionAtCancel = -1;
    int pumped = 0;
    f.pump.hook = [&] {
        WaitWindow* w = f.page->waitWindow();
        // Pumps before the wait window opens are not counted, as the test on w comes first.
        // Equality with 50 makes the click happen once, even though the hook may be called again
        // afterwards.
        if (w && ++pumped == 50) {
            positionAtCancel = w->m_progress->value();
            QTest::mouseClick(w->m_cancelButton, Qt::LeftButton);
            QVERIFY(!w->m_progressTimer.isActive());
        }
    };
    f.find<QToolButton>("SpeedButton26")->click();
    // It stopped after the record being tested; what was found stays.
    QVERIFY(positionAtCancel > 0);
    // The upper limit separates a stopped search from a full one, which finds 3002; the lower one
    // shows that the partial result is kept.
    QVERIFY(results->model()->rowCount() > 0 && results->model()->rowCount() < 100);
    QVERIFY(!f.page->waitWindow());
    QVERIFY(f.find<QToolButton>("SpeedButton26")->isEnabled());

    // The next search starts with the flag cleared.
    f.pump.hook = nullptr;
    f.find<QToolButton>("SpeedButton26")->click();
    // 3000 extra records plus "Борщ украинский" and "Щи из свежей капусты". A cancel flag left set
    // would cut this search short.
    QCOMPARE(results->model()->rowCount(), 3002);
}

void SearchPagesTest::ingredientsAreAddedAndDeleted() {
    PageAlone<IngredientPage> f;
    auto* ingredients = f.find<QListWidget>("ListBox6");
    // One answer for each of the two clicks below, in order. "мука" differs from the listed "Мука"
    // only in case and must be refused.
    f.fake.inputAnswers = {snedar::cp1251("мука"), snedar::cp1251("Ёлка")};
    f.find<QToolButton>("SpeedButton23")->click();
    QCOMPARE(snedar::toUtf8(f.fake.messages.back().text), std::string("Такой ингредиент уже есть"));
    f.find<QToolButton>("SpeedButton23")->click();
    QCOMPARE(texts(ingredients), QStringList({u("Ёлка"), u("Капуста"), u("Мука"), u("Свёкла"), u("Яйца")}));
    // The new name goes to the end of the file but to its alphabetical place in the list, so list
    // rows and file lines do not correspond.
    QCOMPARE(f.app.readLines("db/ingr.lst").back(), std::string("Ёлка"));

    ingredients->clearSelection();
    // Rows 1 and 4 are "Капуста" and "Яйца". In the file these lines also carry word forms, as
    // "Яйца:яйцо:яиц", and the whole line must go.
    ingredients->item(1)->setSelected(true);
    ingredients->item(4)->setSelected(true);
    f.find<QToolButton>("SpeedButton24")->click();
    QCOMPARE(texts(ingredients), QStringList({u("Ёлка"), u("Мука"), u("Свёкла")}));
    QCOMPARE(f.app.readLines("db/ingr.lst"), std::vector<std::string>({"Мука", "Свёкла", "Ёлка"}));

    // A file that cannot be rewritten: the user is told, and the list stays as the file is.
    const std::string unsaved =
        "Не могу сохранить список ингредиентов: ошибка записи в файл " + f.app.path() + "/db/ingr.lst";
    // Drops the duplicate warning from above, so the exact comparisons below see only the write
    // errors.
    f.fake.messages.clear();
    f.fake.inputAnswers = {snedar::cp1251("Соль")};
    {
        // The braces keep the disk full for the click alone; the comparisons run after it has
        // ended.
        snedar::test::DiskFull full;
        f.find<QToolButton>("SpeedButton23")->click();
    }
    QCOMPARE(texts(ingredients), QStringList({u("Ёлка"), u("Мука"), u("Свёкла")}));
    QCOMPARE(f.fake.messageTexts(), std::vector<std::string>({unsaved}));
    ingredients->clearSelection();
    ingredients->item(0)->setSelected(true);
    {
        snedar::test::DiskFull full;
        f.find<QToolButton>("SpeedButton24")->click();
    }
    QCOMPARE(f.fake.messageTexts(), std::vector<std::string>({unsaved, unsaved}));
    QCOMPARE(texts(ingredients), QStringList({u("Ёлка"), u("Мука"), u("Свёкла")}));
    // Neither failed write may damage the file: it still has the three lines of the last
    // successful save.
    QCOMPARE(f.app.readLines("db/ingr.lst"), std::vector<std::string>({"Мука", "Свёкла", "Ёлка"}));
}

void SearchPagesTest::quickSearchOnEveryKeyStroke() {
    PageAlone<QuickPage> f;
    auto* text = f.find<QLineEdit>("Quicktext");
    auto* list = f.find<QListView>("QuickList");
    typeKeys(text, u("б"));
    // A single letter starts no search; the second one, typed in the other case, does.
    QCOMPARE(list->model()->rowCount(), 0);
    typeKeys(text, u("Л"));
    QCOMPARE(texts(list), QStringList({u("Блины")}));
    text->clear();
    typeKeys(text, u("ИЗ"));
    // "из" stands inside the title, so the match is not limited to its beginning.
    QCOMPARE(texts(list), QStringList({u("Щи из свежей капусты")}));
    QTest::keyClick(text, Qt::Key_Backspace); // one letter left: the list stays
    QCOMPARE(texts(list), QStringList({u("Щи из свежей капусты")}));

    // Gives the catalog's view old text, so that its emptiness after the choice means it was
    // cleared and not merely never filled.
    f.catalogView.setPlainText(u("прежний рецепт"));
    setRow(list, 0);
    QVERIFY(f.find<ColorMemo>("QuickOut")->toPlainText().startsWith(u("Капуста 500 г")));
    QVERIFY(f.catalogView.toPlainText().isEmpty());
    text->setText(u("щи"));
    setRow(list, 0);
    f.screenshot("quick");
}

void SearchPagesTest::randomChoiceGivesTheCount() {
    PageAlone<RandomPage> f;
    auto* spin = f.find<QSpinBox>("SpinEdit1");
    QCOMPARE(spin->minimum(), 1);
    QCOMPARE(spin->maximum(), 100);
    QCOMPARE(spin->value(), 1);
    auto* caption = f.find<QLabel>("Label12");
    // The noun follows the Russian plural rules: 21 takes the form of 1 and 22 that of 3, but 11
    // takes the form of 5. The last value set, 5, is also the number of recipes drawn below.
    const QList<std::pair<int, const char*>> captions = {{1, "рецепт"},  {3, "рецепта"},  {11, "рецептов"},
                                                         {21, "рецепт"}, {22, "рецепта"}, {5, "рецептов"}};
    for (const auto& [n, word] : captions) {
        spin->setValue(n);
        QCOMPARE(caption->text(), u(word));
    }
    // The expected order fits each answer taken modulo the recipes still undrawn: 1 of five is "Щи
    // из свежей капусты", 1 of the remaining four "Уха, по-фински", 4 modulo 3 is 1 and gives
    // "Блины", 6 modulo 2 is 0 and gives "Борщ украинский", and "Сырники" is left.
    f.fake.randomAnswers = {1, 1, 4, 6, 0};
    f.find<QPushButton>("randfind")->click();
    auto* list = f.find<QListView>("Ranlist");
    // Recipes only, none twice: the draws that once gave "Борщ" twice and the sections.
    QCOMPARE(texts(list), QStringList({u("Щи из свежей капусты"), u("Уха, по-фински"), u("Блины"),
                                       u("Борщ украинский"), u("Сырники")}));
    setRow(list, 4);
    QVERIFY(f.find<ColorMemo>("ColorMemo4")->toPlainText().contains(u("Творог")));
    f.screenshot("random");
}

void SearchPagesTest::dictionaryListsTitlesHavingTheWord() {
    Fixture f;
    auto* words = f.form->findChild<QListView*>("ListBox18");
    auto* titles = f.form->findChild<QListView*>("ListBox19");
    QCOMPARE(texts(words), QStringList({u("Блины"), u("капусты"), u("уха")}));

    // The type-ahead selects without searching.
    typeKeys(f.form->findChild<QLineEdit*>("Edit4"), u("УХ"));
    QCOMPARE(words->currentIndex().row(), 2);
    QCOMPARE(titles->model()->rowCount(), 0);

    QString during0, during1;
    // The panels change again when the search ends, so their text during it has to be copied here;
    // the last pump's copy is the one compared.
    f.pump.hook = [&] {
        during0 = f.form->panelText(0);
        during1 = f.form->panelText(1);
    };
    // Item views take mouse events on their viewport, and the row's rectangle is in viewport
    // coordinates, so the click goes there.
    QTest::mouseClick(words->viewport(), Qt::LeftButton, {},
                      words->visualRect(words->model()->index(2, 0)).center());
    QCOMPARE(texts(titles), QStringList({u("Уха, по-фински")}));
    QCOMPARE(during0, u("Поиск"));
    QCOMPARE(during1, u("Поиск, ждите...."));
    QCOMPARE(f.form->panelText(0), u("Найдено: 1"));
    QCOMPARE(f.form->panelText(1), u("Поиск завершен"));
    QVERIFY(!f.form->findChild<FrameAnimation*>("Animate3")->isVisible());

    // Enter in the field searches the word the type-ahead found.
    f.form->m_recipePages->setCurrentWidget(&f.form->dictionaryPage());
    auto* field = f.form->findChild<QLineEdit*>("Edit4");
    field->clear();
    typeKeys(field, u("бли"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(texts(titles), QStringList({u("Блины")}));
    // The word of the ended search stays with its page.
    f.form->m_recipePages->setCurrentWidget(&f.form->catalogPage());
    QCOMPARE(f.form->panelText(0), QString());
    QCOMPARE(f.form->panelText(1), QString());

    // The search also works while another page is in front. "капусты" is matched as written, so
    // the recipe with "Капуста" only in its body is not listed.
    setRow(words, 1);
    QCOMPARE(texts(titles), QStringList({u("Щи из свежей капусты")}));
    setRow(titles, 0);
    QVERIFY(f.form->findChild<ColorMemo*>("ColorMemo2")->toPlainText().startsWith(u("Капуста 500 г")));
    f.form->m_recipePages->setCurrentWidget(&f.form->dictionaryPage());
    screenshot(f.form, &f.form->dictionaryPage(), "dictionary");
}

// Tabbing into a list makes its first row current without choosing it: nothing may run until
// the user picks a row, by arrow key, Space or click.
void SearchPagesTest::listsShowOnlyWhatTheKeyboardChooses() {
    Fixture f;
    f.form->show();
    f.form->activateWindow();
    // Focus events reach a widget only in an active window, so the checks on tabbing below would
    // prove nothing without this wait.
    QVERIFY(QTest::qWaitForWindowActive(f.form));
    f.form->m_recipePages->setCurrentWidget(&f.form->dictionaryPage());
    auto* words = f.form->findChild<QListView*>("ListBox18");
    auto* titles = f.form->findChild<QListView*>("ListBox19");
    words->setFocus(Qt::TabFocusReason);
    QCOMPARE(words->currentIndex().row(), 0);
    QCOMPARE(titles->model()->rowCount(), 0);
    QCOMPARE(f.form->panelText(1), QString());
    // Moves from row 0, made current by the focus, to row 1, which counts as a choice and starts
    // the search for "капусты".
    QTest::keyClick(words, Qt::Key_Down);
    QCOMPARE(texts(titles), QStringList({u("Щи из свежей капусты")}));
    auto* description = f.form->findChild<ColorMemo*>("ColorMemo2");
    titles->setFocus(Qt::TabFocusReason);
    QVERIFY(description->toPlainText().isEmpty());
    // The only title is already current, so no arrow key could move to it; Space chooses it in
    // place.
    QTest::keyClick(titles, Qt::Key_Space);
    QVERIFY(description->toPlainText().startsWith(u("Капуста 500 г")));

    f.form->m_recipePages->setCurrentWidget(f.form->m_searchPages);
    f.form->m_searchPages->setCurrentWidget(&f.form->fullSearchPage());
    auto* edit = f.form->findChild<QLineEdit*>("Edit3");
    auto* results = f.form->findChild<QListView*>("ListBox5");
    auto* memo = f.form->findChild<ColorMemo*>("Memo9");
    edit->setText(u("капуст"));
    QTest::keyClick(edit, Qt::Key_Return);
    results->setFocus(Qt::TabFocusReason);
    QVERIFY(memo->toPlainText().isEmpty());
    QTest::keyClick(results, Qt::Key_Down);
    QCOMPARE(results->currentIndex().row(), 1);
    QVERIFY(memo->toPlainText().startsWith(u("Капуста 500 г")));
}

void SearchPagesTest::printButtonsAskForTheSelectedTitle() {
    Fixture f;
    std::vector<std::string> asked;
    // Both pages report into one vector, so the comparison at the end checks the order of the
    // requests as well as the titles.
    for (RecipePage* page : std::initializer_list<RecipePage*>{&f.form->catalogPage(), &f.form->quickPage()})
        QObject::connect(page, &RecipePage::printTitle, [&](const std::string& t) { asked.push_back(t); });
    auto* quick = f.form->findChild<QListView*>("QuickList");
    auto* quickPrint = f.form->findChild<QToolButton*>("SpeedButton39");
    QVERIFY(quick);
    QVERIFY(quickPrint);
    typeKeys(f.form->findChild<QLineEdit*>("Quicktext"), u("Бл"));
    quickPrint->click(); // nothing selected: nothing asked, and the user told what to choose
    QVERIFY(asked.empty());
    // The exact comparison also requires that start-up left no message of its own.
    QCOMPARE(f.fake.messageTexts(),
             std::vector<std::string>({"Выберите в списке рецепт, который нужно добавить в список печати."}));
    setRow(quick, 0);
    quickPrint->click();

    // The catalog takes its selected node, a section heading as well.
    CatalogPage& catalog = f.form->catalogPage();
    // ClearAndSelect makes the first entry, "Супы", both current and the only selected one;
    // setting the current index without a selection flag would leave it unselected.
    catalog.m_tree->selectionModel()->setCurrentIndex(catalog.model().indexOf(0),
                                                      QItemSelectionModel::ClearAndSelect);
    f.form->findChild<QToolButton*>("SpeedButton5")->click();
    QCOMPARE(asked, std::vector<std::string>({snedar::cp1251("Блины"), snedar::cp1251("Супы")}));
}

QTEST_MAIN(SearchPagesTest)
#include "SearchPagesTest.moc"
