/*
 * Drives the catalog page of the running program through real mouse and key events and checks what
 * the user would see: tree pictures, recipe text, comments, marks, links and the picture window.
 * Each test builds a small application folder on disk, starts the program on it over a fake
 * platform and then reads the widgets, the fake's recorded messages or the files written back.
 * Tests name tree rows by entry number, the zero-based line of db/base.lst, and the model turns
 * that number into a row. Settings and data must be in place before the program starts, so a test
 * changes them through a callback that runs just before the start.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <filesystem>
#include <functional>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/DiskFull.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "support/ShownProgram.h"
#include "ui/CatalogModel.h"
#include "ui/CatalogPictures.h"
#include "ui/ColorMemo.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/RecipePresenter.h"
#include "ui/SecretViewer.h"
#include "ui/StartupHostProgram.h"
#include "ui/Wallpaper.h"
#include "ui/pages/CatalogPage.h"

using namespace snedar::test;

namespace {

using TestProgram = snedar::test::ShownProgram;

// Entries: 0 Супы, 1 Горячие, 2 Борщ, 3 Щи, 4 Уха, 5 Выпечка, 6 Борщ, 7 Пирог.
void buildInstallation(AppFolderBuilder& app) {
    app.installation();
    // The copies below do not create parent folders, so the folders have to exist first.
    std::filesystem::create_directories(app.path() + "/images");
    std::filesystem::create_directories(app.path() + "/comment");
    std::filesystem::copy(SNEDAR_TEST_DATA "/Picture32x24.gif", app.path() + "/images/p32x24.gif");
    std::filesystem::copy(SNEDAR_TEST_DATA "/Picture20x40.gif", app.path() + "/images/p20x40.gif");
    // A GIF signature with its header cut short: the file exists, but no picture can be decoded
    // from it.
    app.bytes("images/cut.gif", "GIF89a\x20\x00");
    app.volume("vol1.dat", {{"Борщ",
                             {"Свёкла <300 г> (по вкусу) и \"свекольный\" квас",
                              "Подробнее: {Как варить бульон} и {HTTP://example.org/borsch}"},
                             "p20x40.gif",
                             "p32x24.gif"},
                            {"Щи", {"Капуста."}, "p20x40.gif", ""},
                            {"Уха", {"Рыба."}, "", "cut.gif"},
                            {"Пирог", {"Тесто."}}})
        .lines("db/base.lst", {"Супы", " Горячие", "  Борщ", "  Щи", " Уха", "Выпечка", "\tБорщ", "\tПирог"})
        .lines("db/ingr.lst", {"капуста"})
        .lines("db/svas.db", {"####", "БОРЩ", "Секрет борща."})
        .lines("db/secret.db", {"####", "Как варить бульон", "Медленно.", "####", "Уха", "Рыбная.", "####",
                                "Как варить бульон на костях", "Долго."})
        .lines("comment/Борщ", {"Очень вкусно!", "Со сметаной."});
}

// The program started on an installation, with settings of snedar.ini.
struct Running {
    explicit Running(bool doubleClick = false, bool traces = true, bool insertSecrets = true,
                     std::function<void(AppFolderBuilder&)> adjust = {}) {
        // The standard data comes first, so that adjust can replace any of it, for example
        // db/base.lst or db/user.inf.
        buildInstallation(app);
        auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
        app.lines("snedar.ini",
                  {"0", flag(doubleClick), app.path() + "/images", flag(traces), flag(insertSecrets)});
        if (adjust)
            adjust(app);
        // Kept as a member because the program is given a pointer to it.
        platform = fake.platform();
        program = std::make_unique<TestProgram>(&platform, app.path());
        // Returns with the window shown, since the message loop of this program only builds the
        // pages and shows the window. From here on the test itself delivers the events.
        snedar::app::runProgram(*program);
        form = program->mainWindow();
        page = &form->catalogPage();
        // Rows inside a collapsed section have no visible rectangle, and the mouse helpers aim at
        // the centre of that rectangle.
        page->m_tree->expandAll();
    }
    // A test that has closed the window itself sets form to null, which keeps the window from
    // being closed a second time here.
    ~Running() {
        if (form)
            form->close();
    }
    QModelIndex at(int entry) const { return page->model().indexOf(entry); }
    void click(int entry) {
        QTest::mouseClick(page->m_tree->viewport(), Qt::LeftButton, {},
                          page->m_tree->visualRect(at(entry)).center());
    }
    // As a mouse does it: a click, then the second press that makes it double.
    void doubleClick(int entry) {
        // The point is taken once, before the first click, so both events hit the same spot even
        // if opening the recipe changes the layout.
        const QPoint p = page->m_tree->visualRect(at(entry)).center();
        QTest::mouseClick(page->m_tree->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(page->m_tree->viewport(), Qt::LeftButton, {}, p);
    }
    // Selecting the entry first matters: the Return key acts on the tree's present row, not on a
    // position.
    void enter(int entry) {
        page->selectEntry(entry);
        page->m_tree->setFocus();
        QTest::keyClick(page->m_tree, Qt::Key_Return);
    }
    // The entry's picture number at rest, read from the tree data and not from the screen. In
    // these tests 13 is a top section, 12 an inner one, 0 a recipe, 17 a visited recipe and 18 a
    // marked one.
    int image(int entry) const { return page->tree().entry(entry).image; }
    // The picture number used while the entry is the chosen one: 1 for an opened recipe, 10 for a
    // clicked top section and 14 for a clicked inner one.
    int selectedImage(int entry) const { return page->tree().entry(entry).selectedImage; }
    QString memo1() const { return page->m_recipe->toPlainText(); }

    // The order of these members matters. They are destroyed from last to first, so the program
    // goes before the platform it points to, the fake behind that platform and the folder.
    AppFolderBuilder app;
    FakePlatform fake;
    snedar::Platform platform;
    std::unique_ptr<TestProgram> program;
    MainWindow* form = nullptr;
    CatalogPage* page = nullptr;
};

// Remembers what the recipe view held when the picture window came up.
class ShowWatcher : public QObject {
public:
    // The view is borrowed, so it has to outlive the watcher. The watcher does nothing until it is
    // installed as an event filter on the window to be observed.
    explicit ShowWatcher(QPlainTextEdit* memo) : m_memo(memo) {}
    bool shown = false;
    QString textAtShow;

protected:
    // Keeps the text of the first show only, so that later shows do not overwrite it. Returning
    // false lets the event go on to the window.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show && !shown) {
            shown = true;
            textAtShow = m_memo->toPlainText();
        }
        return false;
    }

private:
    QPlainTextEdit* m_memo;
};

// Object names for findChild, which compares them exactly: the last one really begins with a small
// letter.
const char* kCommentViews[] = {"Comm1", "Comm2", "Comm3", "Comm4", "Comm5", "Comm6", "comm14"};

} // namespace

// Qt Test runs each private slot as a test of its own, and the inherited init() before each. The
// tests share no state, as each one starts its own program.
class CatalogPageTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void treeCarriesEntriesPicturesAndControls();
    void sectionsAnUpdateNamedAgainAreOne();
    void clickShowsTheRecipeAndLeavesATrace();
    void doubleClickModeOpensOnlyOnDoubleClick();
    void doubleClickMarksWhenTheModeIsOff();
    void markedListFollowsTheMarks();
    void markedListFollowsTheArrowKeys();
    void marksSurviveARestart();
    void marksReachTheFileWhenTheyChange();
    void tooDeepCatalogKeepsItsHeadAndTheMarksFile();
    void expandAllAndCollapseAll();
    void aCutTitleShowsItsWholeTextAsATip();
    void commentViewsComeAndGoOnEveryPage();
    void linkClicksDeliverTheirText();
    void linksOpenTheBrowserOrTheSecretViewer();
    void viewColoursSpansAndHidesBraces();
    void pictureWindowOpensBeforeTheTextAndSwaps();
    void viewWithoutLinksColoursKeywords();
    void aSectionMerelyCurrentKeepsItsPicture();
    void comingBackShowsTheSelectedRecipeAgain();
    void printWithNothingChosenSaysWhatToChoose();
    void screenshots();
};

// Separates the row that merely has the focus from the entry the user has chosen, which the model
// tracks by itself.
void CatalogPageTest::aSectionMerelyCurrentKeepsItsPicture() {
    Running r;
    // Focus makes the first section current without choosing it (as at start):
    // it keeps the section picture, not the selected-recipe picture 0.
    r.page->m_tree->selectionModel()->setCurrentIndex(r.at(0), QItemSelectionModel::NoUpdate);
    // -1 means that no entry is chosen yet, although the view has a current row.
    QCOMPARE(r.page->model().currentEntry(), -1);
    const QImage shown = r.page->model().data(r.at(0), Qt::DecorationRole).value<QPixmap>().toImage();
    QCOMPARE(shown, snedar::ui::ImageList2(snedar::kPictureTopSection).toImage());
    // Guards the comparison above: if both pictures looked the same, it would prove nothing.
    QVERIFY(shown != snedar::ui::ImageList2(snedar::kPictureRecipe).toImage());
    r.click(2);
    QCOMPARE(r.page->model().currentEntry(), 2);
}

// The redisplay hangs on a change of page, so the test has to leave the catalog first. Making the
// page current while it already is would change nothing.
void CatalogPageTest::comingBackShowsTheSelectedRecipeAgain() {
    Running r;
    r.click(3);
    QVERIFY(r.memo1().startsWith(u("Капуста")));
    // Another page's recipe empties the catalog's view...
    r.form->m_recipePages->setCurrentIndex(1);
    r.form->showRecipe(snedar::ui::RecipeView::Quick, snedar::cp1251("Уха"));
    QVERIFY(r.memo1().isEmpty());
    // ...and the recipe still selected comes back with the page.
    r.form->m_recipePages->setCurrentWidget(r.page);
    QVERIFY(r.memo1().startsWith(u("Капуста")));
}

void CatalogPageTest::printWithNothingChosenSaysWhatToChoose() {
    Running r;
    // Clears the selection but leaves the current row as it is, so the button has to go by the
    // selection.
    r.page->m_tree->clearSelection();
    r.form->findChild<QAbstractButton*>("SpeedButton5")->click();
    QCOMPARE(r.fake.messageTexts(),
             std::vector<std::string>({"Выберите в списке рецепт, который нужно добавить в список печати."}));
}

// Entry 3 is marked in db/user.inf before the start, so that the pictures include one read from
// the file.
void CatalogPageTest::treeCarriesEntriesPicturesAndControls() {
    Running r(false, true, true, [](AppFolderBuilder& app) {
        app.lines("db/user.inf", {"[checkpoint]", "3", "[END checkpoint]"});
    });
    auto* tv = r.form->findChild<QTreeView*>("TV");
    QVERIFY(tv);
    QCOMPARE(r.form->catalogCount(), 8);
    // Two top sections, Супы and Выпечка, although the catalog counts 8 entries: the other six are
    // nested below them.
    QCOMPARE(tv->model()->rowCount(), 2);
    QCOMPARE(tv->indentation(), 19);
    // The leading tab in db/base.lst sets the level and is not part of the title.
    QCOMPARE(tv->model()->data(r.at(6)).toString(), u("Борщ"));
    // By entry: 0 and 5 are top sections (13), 1 is an inner section (12), 3 carries the mark from
    // the file (18), and the rest are plain recipes (0).
    const std::vector<int> pictures{13, 12, 0, 18, 0, 13, 0, 0};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(r.image(i), pictures[static_cast<std::size_t>(i)]);
    for (const char* name : {"SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton8", "SpeedButton36",
                             "SpeedButton37", "SpeedButton43", "SpeedButton3"})
        QVERIFY2(r.form->findChild<QAbstractButton*>(name), name);
    QCOMPARE(r.form->findChild<QAbstractButton*>("SpeedButton37")->toolTip(), u("Вывести помеченные"));
    // Flattens the menu to "name:text" with "-" for a separator, so that one comparison covers
    // order, names and captions.
    QStringList menu;
    for (QAction* a : r.page->m_menu->actions())
        menu << (a->isSeparator() ? u("-") : a->objectName() + ":" + a->text());
    QCOMPARE(menu, QStringList({u("N3:Напечатать"), u("N4:Оценить"), u("-"), u("N14:Пометить"),
                                u("N15:Комментарий"), u("-"), u("N6:Свернуть"), u("N7:Развернуть")}));
    QVERIFY(r.page->m_marked->isHidden());
}

// Entry 4 is marked beforehand, to show that a visit does not replace a mark with a trace.
void CatalogPageTest::clickShowsTheRecipeAndLeavesATrace() {
    Running r(false, true, false, [](AppFolderBuilder& app) {
        app.lines("db/user.inf", {"[checkpoint]", "4", "[END checkpoint]"});
    });
    r.click(3);
    QCOMPARE(r.memo1(), u("Капуста."));
    // Visiting turned the plain picture 0 into the trace 17.
    QCOMPARE(r.image(3), 17);
    QCOMPARE(r.selectedImage(3), 1);
    // The current entry shows its selected picture.
    QCOMPARE(qvariant_cast<QPixmap>(r.page->model().data(r.at(3), Qt::DecorationRole)).toImage(),
             snedar::ui::ImageList2(1).toImage());
    r.click(4); // marked: shown, the mark stays
    QCOMPARE(r.memo1(), u("Рыба."));
    QCOMPARE(r.image(4), 18);
    r.click(0); // a section is looked up like a title, and gets no trace
    QCOMPARE(r.selectedImage(0), 10);
    QCOMPARE(r.image(0), 13);
    // No recipe has the title Супы, so the lookup leaves the view empty instead of keeping Уха's
    // text.
    QCOMPARE(r.memo1(), QString());
    r.click(1);
    QCOMPARE(r.selectedImage(1), 14);
}

// With the mode on, a single click opens nothing, while a double click and the Return key both do.
void CatalogPageTest::doubleClickModeOpensOnlyOnDoubleClick() {
    Running r(true, false, false);
    r.click(7);
    QCOMPARE(r.memo1(), QString());
    r.doubleClick(7);
    QCOMPARE(r.memo1(), u("Тесто."));
    QCOMPARE(r.selectedImage(7), 1);
    QCOMPARE(r.image(7), 0); // no traces asked for
    r.page->m_recipe->clear();
    r.enter(3);
    QCOMPARE(r.memo1(), u("Капуста."));
    // A double click on a section opens it with the recipe's selected picture.
    r.doubleClick(1);
    // Differs from a single click with the mode off, which gives the same section picture 14.
    QCOMPARE(r.selectedImage(1), 1);
}

// With the mode off, the first click opens the recipe and the double click toggles its mark. The
// button and the menu item toggle the same mark.
void CatalogPageTest::doubleClickMarksWhenTheModeIsOff() {
    Running r(false, false, false);
    r.doubleClick(7);
    QCOMPARE(r.memo1(), u("Тесто.")); // the first click of it opened the recipe
    QCOMPARE(r.image(7), 18);
    r.doubleClick(7);
    // Traces are off here, so taking the mark away leads back to the plain picture 0.
    QCOMPARE(r.image(7), 0);
    r.doubleClick(1); // a section is never marked
    QCOMPARE(r.image(1), 12);
    r.enter(3);
    QCOMPARE(r.memo1(), u("Капуста."));
    r.page->selectEntry(3);
    r.form->findChild<QAbstractButton*>("SpeedButton36")->click();
    QCOMPARE(r.image(3), 18);
    r.form->findChild<QAction*>("N14")->trigger();
    QCOMPARE(r.image(3), 0);
}

// Entries 2 and 6 are both called Борщ, which makes it visible that the list leads back to the
// tree by title and not by entry.
void CatalogPageTest::markedListFollowsTheMarks() {
    Running r;
    r.page->selectEntry(2);
    r.page->N14Click();
    auto* button = r.form->findChild<QAbstractButton*>("SpeedButton37");
    auto* chrec = r.form->findChild<QListWidget*>("Chrec");
    button->click();
    QVERIFY(!chrec->isHidden());
    QVERIFY(button->isChecked());
    QCOMPARE(chrec->count(), 1);
    r.doubleClick(6); // marked while the list is shown: listed at once
    QCOMPARE(chrec->count(), 2);
    QCOMPARE(chrec->item(1)->text(), u("Борщ"));
    // The second "Борщ" selects the first equal entry of the tree.
    r.page->selectEntry(7);
    // Entry 7 was selected just before, so finding entry 2 selected afterwards can only come from
    // this click.
    QTest::mouseClick(chrec->viewport(), Qt::LeftButton, {}, chrec->visualItemRect(chrec->item(1)).center());
    QCOMPARE(r.page->selectedEntry(), 2);
    QVERIFY(r.memo1().startsWith(u("Свёкла")));
    button->click();
    QVERIFY(chrec->isHidden());
    QVERIFY(!button->isChecked());
    r.page->selectEntry(3);
    r.page->N14Click(); // hidden: nothing listed until shown again
    // Entry 3 is marked by now, but the hidden list still holds its old two lines. Showing it
    // fills it afresh with the three marked entries 2, 3 and 6.
    QCOMPARE(chrec->count(), 2);
    button->click();
    QCOMPARE(chrec->count(), 3);
}

// The list holds Щи (entry 3) and then Пирог (entry 7), so one step down and one step up visit
// both.
void CatalogPageTest::markedListFollowsTheArrowKeys() {
    Running r(false, false, false);
    for (int entry : {3, 7}) {
        r.page->selectEntry(entry);
        r.page->N14Click();
    }
    r.page->SpeedButton37Click();
    auto* chrec = r.page->m_marked;
    // The click also makes the first line current, which gives the arrow keys their starting
    // point.
    QTest::mouseClick(chrec->viewport(), Qt::LeftButton, {}, chrec->visualItemRect(chrec->item(0)).center());
    QCOMPARE(r.memo1(), u("Капуста."));
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // before setFocus.
    QApplication::setActiveWindow(r.form);
    chrec->setFocus();
    QTest::keyClick(chrec, Qt::Key_Down);
    QCOMPARE(r.page->selectedEntry(), 7);
    QCOMPARE(r.memo1(), u("Тесто."));
    QTest::keyClick(chrec, Qt::Key_Up);
    QCOMPARE(r.page->selectedEntry(), 3);
    QCOMPARE(r.memo1(), u("Капуста."));
}

void CatalogPageTest::marksSurviveARestart() {
    AppFolderBuilder keep;
    // Carries the bytes of the file out of the inner block, where the first program and its folder
    // end.
    std::string userInf;
    {
        Running r;
        r.page->selectEntry(3);
        r.page->N14Click();
        r.page->selectEntry(7);
        r.page->N14Click();
        r.click(4); // a trace is not kept
        r.form->close();
        userInf = r.app.read("db/user.inf");
        // Marks are stored as entry numbers, one to a line with CR LF ends, between the two
        // bracket lines. The visited entry 4 is not among them.
        QCOMPARE(userInf, std::string("[checkpoint]\r\n3\r\n7\r\n[END checkpoint]\r\n"));
        r.form = nullptr;
    }
    // A second program on a new folder that has only the marks file in common with the first.
    Running again(false, true, true, [&](AppFolderBuilder& app) { app.bytes("db/user.inf", userInf); });
    QCOMPARE(again.image(3), 18);
    QCOMPARE(again.image(7), 18);
    QCOMPARE(again.image(4), 0);

    // Marks that cannot be written are not lost without a word.
    {
        // Writes fail while this object lives. Its block ends before the checks, which read the
        // file again.
        snedar::test::DiskFull full;
        again.page->selectEntry(3);
        again.page->N14Click();
    }
    // Exactly one message, and it names the file that could not be written.
    QCOMPARE(again.fake.messageTexts(),
             std::vector<std::string>({"Пометки рецептов не сохранены: не удалось записать файл " +
                                       again.app.path() + "/db/user.inf"}));
    // The failed write must leave the previous marks whole, not an empty or half-written file.
    QCOMPARE(again.app.read("db/user.inf"), userInf);
    // With form null the destructor leaves out its close.
    again.form = nullptr;
}

// The window stays open throughout, so the lines read must have been written at the moment of each
// change and not on closing.
void CatalogPageTest::marksReachTheFileWhenTheyChange() {
    Running r;
    // Reads the file anew on each call.
    auto marks = [&r] { return r.app.readLines("db/user.inf"); };
    using Lines = std::vector<std::string>;
    r.doubleClick(7);
    QCOMPARE(marks(), Lines({"[checkpoint]", "7", "[END checkpoint]"}));
    r.page->selectEntry(3);
    r.form->findChild<QAbstractButton*>("SpeedButton36")->click();
    // In order of entry number, not of marking: 7 was marked first.
    QCOMPARE(marks(), Lines({"[checkpoint]", "3", "7", "[END checkpoint]"}));
    r.form->findChild<QAction*>("N14")->trigger();
    QCOMPARE(marks(), Lines({"[checkpoint]", "7", "[END checkpoint]"}));
    r.doubleClick(1); // a section: nothing changes, nothing is written
    QCOMPARE(marks(), Lines({"[checkpoint]", "7", "[END checkpoint]"}));
}

// Щи leaps from level 1 to level 4, which the tree cannot hold. Reading ends there, with the
// entries before it kept.
void CatalogPageTest::tooDeepCatalogKeepsItsHeadAndTheMarksFile() {
    Running r(false, true, true, [](AppFolderBuilder& app) {
        app.lines("db/base.lst", {"Супы", " Борщ", "    Щи", "Выпечка"});
        app.lines("db/user.inf", {"[checkpoint]", "1", "[END checkpoint]"});
    });
    QCOMPARE(r.fake.messageTexts().size(), std::size_t(1));
    QCOMPARE(r.fake.messageTexts()[0], std::string("Invalid level (4) for item \"Щи\""));
    // Супы and Борщ remain. Выпечка is dropped too, although its own level is valid, because it
    // follows the bad line.
    QCOMPARE(r.page->tree().count(), 2);
    QCOMPARE(r.page->m_tree->model()->rowCount(), 1);
    // Taken after the start and before the close, so the comparison below shows that closing with
    // a partly read catalog does not rewrite the marks.
    const std::string before = r.app.read("db/user.inf");
    r.form->close();
    QCOMPARE(r.app.read("db/user.inf"), before);
    r.form = nullptr;
}

void CatalogPageTest::expandAllAndCollapseAll() {
    Running r;
    // The fixture has opened all sections, so without this the expand button would have nothing to
    // prove.
    r.page->m_tree->collapseAll();
    r.form->findChild<QAbstractButton*>("SpeedButton8")->click();
    // These three entries are the sections, the rows that have children.
    for (int section : {0, 1, 5})
        QVERIFY(r.page->m_tree->isExpanded(r.at(section)));
    r.form->findChild<QAbstractButton*>("SpeedButton7")->click();
    for (int section : {0, 1, 5})
        QVERIFY(!r.page->m_tree->isExpanded(r.at(section)));
    r.form->findChild<QAction*>("N7")->trigger();
    QVERIFY(r.page->m_tree->isExpanded(r.at(1)));
    r.form->findChild<QAction*>("N6")->trigger();
    QVERIFY(!r.page->m_tree->isExpanded(r.at(0)));
}

// A tip appears only for a title that does not fit its column. The long title replaces entry 1 and
// leaves the other entry numbers as they were.
void CatalogPageTest::aCutTitleShowsItsWholeTextAsATip() {
    const QString whole = u("Горячие супы и похлёбки на каждый день недели");
    Running r(false, true, true, [&](AppFolderBuilder& app) {
        app.lines("db/base.lst", {"Супы", " " + whole.toStdString(), "  Борщ", "  Щи", " Уха", "Выпечка",
                                  "\tБорщ", "\tПирог"});
    });
    QTreeView* tv = r.page->m_tree;
    r.form->resize(900, 600);
    r.page->m_treeAndRecipe->setSizes({150, 750});
    // The splitter may need some event rounds to settle, so this waits until the tree is narrower
    // than the title.
    QTRY_VERIFY(tv->width() < tv->fontMetrics().horizontalAdvance(whole));
    // Asks for the tip over an entry and returns its text, or an empty string when none shows. An
    // old tip has to vanish first, or it would be taken for the answer; if it stays, the returned
    // phrase matches no expected value.
    auto tipAt = [&](int entry) {
        QToolTip::hideText(); // after a short delay
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("a tip that stays");
        const QPoint at = tv->visualRect(r.at(entry)).center();
        // The help event is sent directly, which spares the test the hover delay.
        QHelpEvent help(QEvent::ToolTip, at, tv->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tv->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipAt(1), whole);
    QCOMPARE(tipAt(0), QString()); // "Супы" is seen whole
    QCOMPARE(tipAt(4), QString());
}

// Comment views live on several pages and are shown or hidden together, but only the view of the
// page that shows the recipe gets new text.
void CatalogPageTest::commentViewsComeAndGoOnEveryPage() {
    Running r;
    auto* comm2 = r.form->findChild<QPlainTextEdit*>("Comm2");
    QVERIFY(comm2);
    comm2->setPlainText(u("прежний"));
    r.click(2);
    for (const char* name : kCommentViews) {
        auto* c = r.form->findChild<QPlainTextEdit*>(name);
        // isHidden and not isVisible: a view on a page that is not current is never visible, even
        // when it has been shown.
        QVERIFY2(c && !c->isHidden(), name);
    }
    QCOMPARE(r.page->m_comment->toPlainText(), u("Очень вкусно!\nСо сметаной."));
    QCOMPARE(comm2->toPlainText(), u("прежний"));
    // The secret is stored under БОРЩ, so it is found for Борщ regardless of case, and it is
    // appended to the recipe under a heading.
    QVERIFY(r.memo1().endsWith(u("Несколько секретов:\nСекрет борща.")));

    // Another page's view: the catalog's view is emptied, the comments hidden.
    r.form->showRecipe(snedar::ui::RecipeView::Quick, snedar::cp1251("Щи"));
    QCOMPARE(r.memo1(), QString());
    // Щи has no comment file, which is why the views checked next are hidden.
    QCOMPARE(r.form->findChild<QPlainTextEdit*>("QuickOut")->toPlainText(), u("Капуста."));
    for (const char* name : kCommentViews)
        QVERIFY2(r.form->findChild<QPlainTextEdit*>(name)->isHidden(), name);

    // A title no volume holds empties its view; its comment file still counts.
    r.app.lines("comment/Нет такого", {"заметка"});
    // Old text put in on purpose, so that an empty view afterwards proves it was cleared.
    r.form->findChild<QPlainTextEdit*>("Memo9")->setPlainText(u("старое"));
    r.form->showRecipe(snedar::ui::RecipeView::FullSearch, snedar::cp1251("Нет такого"));
    QCOMPARE(r.form->findChild<QPlainTextEdit*>("Memo9")->toPlainText(), QString());
    QCOMPARE(comm2->toPlainText(), u("заметка"));
    QVERIFY(!r.page->m_comment->isHidden());
}

void CatalogPageTest::linkClicksDeliverTheirText() {
    Running r;
    r.click(2);
    auto* memo = r.page->m_recipe;
    // The second line holds both links. Their braces are still in the text, so columns found here
    // match those in the view.
    const QString line = memo->document()->findBlockByNumber(1).text();
    QSignalSpy spy(memo, &ColorMemo::hotSpotClick);
    // Over a link the pointer is a hand, elsewhere not.
    const QPoint onLink = memo->pointOf(1, line.indexOf(u("варить")));
    QTest::mouseMove(memo->viewport(), onLink);
    QCOMPARE(memo->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(memo->viewport(), memo->pointOf(1, 2));
    QVERIFY(memo->viewport()->cursor().shape() != Qt::PointingHandCursor);

    // This link opens the secret viewer modally. The click would not return by itself, so
    // withModal closes the window.
    const bool modal =
        withModal([&] { QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, onLink); }, [](QWidget*) {});
    QVERIFY(modal);
    QCOMPARE(spy.count(), 1);
    // The signal carries the text between the braces, without the braces.
    QCOMPARE(spy.at(0).at(0).toString(), u("Как варить бульон"));
    // Plain text around the links delivers nothing.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->pointOf(1, line.indexOf(u(" и "))));
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->pointOf(0, 3));
    QCOMPARE(spy.count(), 1);
    // A web address goes to the platform's shell, here the fake, so no modal window has to be
    // handled.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->pointOf(1, line.indexOf(u("example"))));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), u("HTTP://example.org/borsch"));
}

// Calls the link handler directly. An address is handed to the shell, and other text is searched
// for in the titles of db/secret.db.
void CatalogPageTest::linksOpenTheBrowserOrTheSecretViewer() {
    Running r;
    snedar::ui::openLink(*r.form, u("HTTP://example.org/borsch"));
    QCOMPARE(r.fake.opened.back(), std::string("HTTP://example.org/borsch"));

    // Filled while the viewer is open, since it is closed by the time withModal returns.
    QString text, caption;
    QSize size;
    const bool shown = withModal([&] { snedar::ui::openLink(*r.form, u("варить бульон")); },
                                 [&](QWidget* w) {
                                     auto* viewer = qobject_cast<SecretViewer*>(w);
                                     // A failed check leaves this callback only, so the lines
                                     // after it are not reached with a null viewer.
                                     QVERIFY(viewer);
                                     text = viewer->m_secretText->toPlainText();
                                     caption = viewer->windowTitle();
                                     size = viewer->size();
                                 });
    QVERIFY(shown);
    QCOMPARE(caption, u("Секрет кулинара"));
    QCOMPARE(size, QSize(580, 323));
    // The text is part of two titles, so both secrets appear with title and body, in file order.
    // The third title, Уха, does not contain it.
    QCOMPARE(text, u("Как варить бульон\nМедленно.\nКак варить бульон на костях\nДолго."));

    // The capital В occurs in no title, so the search respects case. The viewer still opens, but
    // empty.
    const bool empty =
        withModal([&] { snedar::ui::openLink(*r.form, u("Варить")); },
                  [&](QWidget* w) { text = qobject_cast<SecretViewer*>(w)->m_secretText->toPlainText(); });
    QVERIFY(empty);
    QCOMPARE(text, QString());

    // Without the file there is nothing to search: one message appears instead of the viewer.
    std::filesystem::remove(r.app.file("db/secret.db"));
    const std::size_t before = r.fake.messages.size();
    const bool none = withModal([&] { snedar::ui::openLink(*r.form, u("бульон")); }, [](QWidget*) {});
    QVERIFY(!none);
    QCOMPARE(r.fake.messages.size(), before + 1);
}

void CatalogPageTest::viewColoursSpansAndHidesBraces() {
    Running r;
    r.click(2);
    auto* memo = r.page->m_recipe;
    // Braces are painted in this colour, which hides them while they stay in the text.
    const QColor background = memo->palette().color(QPalette::Base);
    // Finds the format range that covers a column; the end is exclusive. In the first line, start
    // 7 and length 7 cover columns 7 to 13, exactly "<300 г>". An invalid colour means that the
    // column has no formatting.
    auto colourAt = [&](int blockNumber, int column) {
        const QTextBlock block = memo->document()->findBlockByNumber(blockNumber);
        for (const auto& range : block.layout()->formats())
            if (column >= range.start && column < range.start + range.length)
                return range.format.foreground().color();
        return QColor();
    };
    const QString first = memo->document()->findBlockByNumber(0).text();
    const QString second = memo->document()->findBlockByNumber(1).text();
    QCOMPARE(colourAt(0, first.indexOf('<')), QColor(Qt::red));
    QCOMPARE(colourAt(0, first.indexOf(u("300"))), QColor(Qt::red));
    QCOMPARE(colourAt(0, first.indexOf(u("вкусу"))), QColor(0x80, 0x80, 0x80));
    QCOMPARE(colourAt(0, first.indexOf(u("свекольный"))), QColor(Qt::red));
    // Directly after the closing quote, where the red must have ended.
    QCOMPARE(colourAt(0, first.indexOf(u("квас"))), QColor());
    QCOMPARE(colourAt(1, second.indexOf('{')), background);
    QCOMPARE(colourAt(1, second.indexOf('}')), background);
    QCOMPARE(colourAt(1, second.indexOf(u("варить"))), QColor(Qt::blue));
}

// A window already open would hide a wrong show, so the two recipes without a usable picture are
// clicked before the one that has both.
void CatalogPageTest::pictureWindowOpensBeforeTheTextAndSwaps() {
    Running r;
    PictureWindow* w = r.form->pictureWindow();
    QVERIFY(w);
    ShowWatcher watcher(r.page->m_recipe);
    // Installed before the click on Борщ, since the watcher has to see the show event itself.
    w->installEventFilter(&watcher);
    r.click(4); // picture line 2 is no GIF: no picture, no message
    QVERIFY(!w->isVisible());
    r.click(3); // picture line 2 empty: no picture even with line 1
    QVERIFY(!w->isVisible());
    r.click(2);
    QVERIFY(watcher.shown);
    // The view held Щи's text before this click. Empty at the show means that the old text was
    // cleared, then the window came up, and the new text followed.
    QCOMPARE(watcher.textAtShow, QString());
    QVERIFY(r.memo1().startsWith(u("Свёкла")));
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), u("Борщ"));
    QCOMPARE(w->size(), QSize(32, 24));
    // Decoded in memory, and beside the recipe text, not over it.
    QVERIFY(!r.app.exists("temp.bmp"));
    // Both rectangles are in screen coordinates, as the picture is a window of its own.
    const QRect text(r.page->m_recipe->mapToGlobal(QPoint(0, 0)), r.page->m_recipe->size());
    QVERIFY(!w->frameGeometry().intersects(text));
    QCOMPARE(w->m_picture->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(w->m_picture, Qt::LeftButton);
    QCOMPARE(w->size(), QSize(20, 40));
    QVERIFY(w->shownPath().endsWith(u("p20x40.gif")));
    QTest::mouseClick(w->m_picture, Qt::LeftButton);
    QCOMPARE(w->size(), QSize(32, 24));
    // A recipe without a picture takes the window away: it never shows another recipe's.
    r.click(3);
    QVERIFY(!w->isVisible());
    // Covers the whole test, so the broken GIF of Уха was passed over silently as well.
    QVERIFY(r.fake.messages.empty());
}

// Uses the view by itself, without the program. With links off, braces are ordinary text and
// keywords are coloured instead.
void CatalogPageTest::viewWithoutLinksColoursKeywords() {
    ColorMemo memo;
    memo.resize(400, 200);
    memo.setLinksEnabled(false);
    // The shorter keyword is the beginning of the longer one, so both match at the word "стаканы".
    memo.setKeywordColours({{u("стакан"), QColor(Qt::blue)}, {u("стаканы"), QColor(Qt::black)}});
    memo.setLines({snedar::cp1251("{мука} 2 стакана, стаканы (мерные)")});
    memo.show();
    auto colourAt = [&](int column) {
        for (const auto& range : memo.document()->firstBlock().layout()->formats())
            if (column >= range.start && column < range.start + range.length)
                return range.format.foreground().color();
        return QColor();
    };
    const QString line = memo.document()->firstBlock().text();
    QCOMPARE(colourAt(line.indexOf('{')), QColor());
    // A keyword also matches the beginning of a longer word: "стакана" is coloured by "стакан".
    QCOMPARE(colourAt(line.indexOf(u("стакана"))), QColor(Qt::blue));
    // The word starts at column 18, and "стакан" covers 18 to 23. Column 24 is the final "ы",
    // which the longer keyword alone reaches.
    QCOMPARE(colourAt(line.indexOf(u("стаканы")) + 6), QColor(Qt::black));
    QCOMPARE(colourAt(line.indexOf(u("мерные"))), QColor(0x80, 0x80, 0x80));
    // Column 2 lies inside the braces, where a link would be found if links were on.
    QVERIFY(!memo.linkAt(memo.pointOf(0, 2)));
}

// With SNEDAR_SCREENSHOT_DIR set: the shipped collection's catalog page with
// a recipe that has spans, links, a picture and a comment, the picture window
// and the secret viewer, saved as PNG files there.
// Two updates named «Супы» and «Выпечка» again: the tree shows each once, the
// added lines under it, and a click on one of them shows its recipe.
void CatalogPageTest::sectionsAnUpdateNamedAgainAreOne() {
    Running r(false, true, true, [](AppFolderBuilder& app) {
        app.lines("db/base.lst", {"Супы", " Горячие", "  Борщ", " Уха", "Выпечка", "\tПирог", "Супы",
                                  " Горячие", "  Щи", "Выпечка", "\tБорщ"});
    });
    QAbstractItemModel& m = r.page->model();
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.index(0, 0).data().toString(), u("Супы"));
    QCOMPARE(m.index(1, 0).data().toString(), u("Выпечка"));
    const QModelIndex hot = m.index(0, 0, m.index(0, 0));
    QCOMPARE(m.rowCount(hot), 2);
    QCOMPARE(m.index(1, 0, hot).data().toString(), u("Щи"));
    QCOMPARE(m.rowCount(m.index(1, 0)), 2);
    // Merging must not renumber anything, because the marks file stores these numbers.
    QCOMPARE(r.page->model().entryOf(m.index(1, 0, hot)), 8); // entry numbers stay line numbers
    QCOMPARE(r.page->model().indexOf(6), m.index(0, 0));      // the repeated line leads to its section
    r.click(8);
    QVERIFY(r.memo1().startsWith(u("Капуста.")));
    if (qEnvironmentVariableIsSet("SNEDAR_SCREENSHOT_DIR"))
        r.form->grab().save(qEnvironmentVariable("SNEDAR_SCREENSHOT_DIR") + "/catalog-merged.png");
}

// Builds its own folder instead of using the fixture, as it shows the shipped collection. It
// checks nothing and only saves pictures.
void CatalogPageTest::screenshots() {
    const QString out = qEnvironmentVariable("SNEDAR_SCREENSHOT_DIR");
    if (out.isEmpty())
        QSKIP("SNEDAR_SCREENSHOT_DIR not set");
    AppFolderBuilder app;
    // Overwriting is needed because the folder may already hold files of the same names.
    std::filesystem::copy(SNEDAR_SOURCE_DIR "/data", app.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(app.path() + "/comment");
    app.lines("comment/Сельдь под шубой",
              {"Готовила на Новый год — съели всё.", "Свёклу лучше запечь в фольге."});
    app.lines("comment/Салат «Оливье»",
              {"Вместо колбасы — отварной язык: вкуснее.", "На 6 человек мало, делайте двойную порцию."});
    app.lines("snedar.ini", {"0", "0", app.path() + "/images", "1", "1"});
    app.lines("db/user.inf", {"[checkpoint]", "2", "5", "[END checkpoint]"});
    FakePlatform fake;
    auto platform = fake.platform();
    TestProgram program(&platform, app.path());
    snedar::app::runProgram(program);
    MainWindow* form = program.mainWindow();
    form->resize(1040, 640);
    CatalogPage& page = form->catalogPage();
    page.m_tree->expand(page.model().indexOf(0));
    page.m_tree->expand(page.model().indexOf(1));
    page.m_tree->expand(page.model().indexOf(11));
    page.SpeedButton37Click();
    // Opening two recipes first leaves traces in the tree, as traces are switched on in the
    // settings above. TVClick works on the selected entry, so selectEntry has to come before it.
    page.selectEntry(4);
    page.TVClick();
    page.selectEntry(3);
    page.TVClick();
    // Looked up by title, so this entry does not depend on its line number in the shipped list.
    const int herring = page.tree().findText(snedar::cp1251("Сельдь под шубой"));
    page.selectEntry(herring);
    page.TVClick();
    // Lets pending layout and painting finish before the window is grabbed.
    QApplication::processEvents();
    form->grab().save(out + "/catalog-herring.png");
    form->pictureWindow()->grab().save(out + "/picture.png");
    QTest::mouseClick(form->pictureWindow()->m_picture, Qt::LeftButton);
    form->pictureWindow()->grab().save(out + "/picture-swapped.png");
    page.selectEntry(2);
    page.TVClick();
    QApplication::processEvents();
    form->grab().save(out + "/catalog.png");
    // Close-ups of the pictures and the link, three times the size.
    auto zoom = [](const QPixmap& p) {
        // The fast transformation repeats pixels without smoothing, which keeps the small icons
        // sharp.
        return p.scaled(p.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    };
    zoom(page.m_tree->grab(QRect(0, 0, 200, 140))).save(out + "/tree-zoom.png");
    zoom(page.m_buttonStrip->grab()).save(out + "/strip-zoom.png");
    zoom(page.m_recipe->viewport()->grab(QRect(0, 250, 420, 50))).save(out + "/link-zoom.png");
    withModal([&] { snedar::ui::openLink(*form, u("Как вымочить сельдь")); },
              [&](QWidget* w) { w->grab().save(out + "/secret.png"); });
    // There is no fixture here to close the window when the test ends.
    form->close();
}

// Supplies main() with a QApplication. The moc output is included below because the test class is
// declared in a source file and not in a header.
QTEST_MAIN(CatalogPageTest)
#include "CatalogPageTest.moc"
