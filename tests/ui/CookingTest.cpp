/*
 * Runs the whole program on a small built installation and checks what a cook sees: search words
 * marked in a recipe, amounts scaled to the servings, and a shopping list summed over several
 * recipes. Fixture builds the folder, starts the program on it and offers shortcuts for searching
 * and for bringing a page to the front. The expected counts and sums follow from the two recipes
 * in buildInstallation, so a change to their text changes the numbers in the tests. The last test
 * needs no program: it feeds a ShoppingCombiner by hand and opens the list window with replaced
 * file and print services.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/Cp1251.h"
#include "cooking/ShoppingList.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "support/ShownProgram.h"
#include "support/TextConversions.h"
#include "ui/ColorMemo.h"
#include "ui/MainWindow.h"
#include "ui/ShoppingListWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/pages/FullSearchPage.h"
#include "ui/pages/IngredientPage.h"
#include "ui/pages/PrintPage.h"
#include "ui/print/PdfDevice.h"

using namespace snedar::test;
using snedar::ui::ShoppingListWindow;

namespace {

// As a click on the row: current and selected.
void setRow(QListView* list, int row) {
    list->setCurrentIndex(list->model()->index(row, 0));
}

// The soup's text has three forms of "тамаринд" and one of "лайм", which give the counts of marks
// below. It also states a yield of 4 servings, while the porridge states none. Water and sugar
// occur in both recipes, with water in different units, so that the shopping list has something to
// add up.
void buildInstallation(AppFolderBuilder& app) {
    app.installation()
        .volume("vol1.dat", {{"Суп с тамариндом",
                              {"Кисло-сладкий суп.", "", "Ингредиенты:", "Паста тамаринда — 1 ч. л.",
                               "Вода — 1 л", "Сахар — 2 ст. ложки", "",
                               "Приготовление:", "Развести тамаринд в 200 мл воды, варить 10 минут.",
                               "Тамаринд можно заменить лаймом.", "Выход: 4 порции."}},
                             {"Каша",
                              {"Продукты:", "Крупа — 1 стакан", "Вода — 500 мл", "Сахар — 1 ст. ложка", "",
                               "Варить 20 минут."}}})
        .lines("db/base.lst", {"Супы", " Суп с тамариндом", " Каша"})
        .lines("db/ingr.lst", {"Тамаринд:тамаринд:лайм", "Сахар"})
        .lines("db/clovar.lst", {"суп"})
        .lines("db/secret.db", {"####", "Про суп", "Солить."});
}

// Saves a widget when SNEDAR_SCREENSHOTS names a folder.
void screenshot(QWidget* w, const char* name) {
    // Without the variable nothing is written, so an ordinary run leaves no pictures behind.
    const QByteArray dir = qgetenv("SNEDAR_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    // Pending layout and paint events are handled first, so the picture shows the state the test
    // has just set.
    QApplication::processEvents();
    w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// The order of the bases matters: the folder must be complete before RunningProgram starts on
// app.path(). Members are set up after both bases, so form can be taken from the running program.
struct Fixture : snedar::test::BuiltFolder, snedar::test::RunningProgram {
    Fixture() : BuiltFolder(buildInstallation), RunningProgram(app.path()) {
        form->resize(900, 600);
        // Messages from the start are put into the test log and do not fail the test by
        // themselves.
        for (const auto& m : fake.messageTexts())
            qWarning("start-up said: %s", m.c_str());
    }
    // The check box and the query are set before the handler is called directly. With inText false
    // the search goes by titles, not by the recipe text.
    void fullSearch(const char* query, bool inText = true) {
        form->findChild<QCheckBox*>("BorCheck1")->setChecked(inText);
        form->findChild<QLineEdit*>("Edit3")->setText(u(query));
        form->fullSearchPage().SpeedButton15Click();
    }
    void showPage(QWidget* page) {
        form->m_pages->setCurrentIndex(0);
        // indexOf gives -1 for a page that is not in the inner stack. A search page needs two
        // switches, the outer stack to m_searchPages and the inner one to the page; another page
        // needs just the outer switch.
        const bool inSearch = form->m_searchPages->indexOf(page) >= 0;
        form->m_recipePages->setCurrentWidget(inSearch ? form->m_searchPages : page);
        if (inSearch)
            form->m_searchPages->setCurrentWidget(page);
        // The window has to be on screen, because the visibility checks and the key presses in the
        // tests depend on it.
        form->show();
        QApplication::processEvents();
    }
    MainWindow* form = program.mainWindow();
};

// Binary mode keeps CR LF as stored, so line ends can be compared too. A file that cannot be
// opened gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

class CookingTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void fullSearchMarksTheFoundWordAndF3Walks();
    void ingredientSearchMarksEveryTextOfTheIngredient();
    void servingsBoxScalesTheViewOnly();
    void shoppingListOfThePrintList();
    void shoppingWindowLeavesOutWhatIsAtHome();
};

void CookingTest::fullSearchMarksTheFoundWordAndF3Walks() {
    Fixture f;
    f.showPage(&f.form->fullSearchPage());
    f.fullSearch("тамаринд");
    auto* list = f.form->findChild<QListView*>("ListBox5");
    // The porridge does not contain the word, so row 0 is certain to be the soup.
    QCOMPARE(list->model()->rowCount(), 1);
    setRow(list, 0);
    auto* memo = f.form->findChild<ColorMemo*>("Memo9");
    // "тамаринда", "тамаринд", "Тамаринд": letter case ignored.
    QCOMPARE(memo->foundCount(), 3);
    QCOMPARE(memo->extraSelections().size(), 3);
    QCOMPARE(memo->currentFound(), 0);
    // Mark 0 is the current one, so the colour is read from mark 1.
    const QColor marked = memo->extraSelections().at(1).format.background().color();
    QCOMPARE(marked, memo->palette().color(QPalette::Highlight));
    // The cursor goes to the start of the first found word, which stands in the ingredient line
    // "Паста тамаринда".
    QCOMPARE(memo->textCursor().position(), memo->toPlainText().indexOf(u("тамаринда")));
    screenshot(f.form, "found-words");

    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F3);
    QCOMPARE(memo->currentFound(), 1);
    // Two more presses from mark 1 go to 2 and then past the end to 0; Shift+F3 from there wraps
    // backwards to 2.
    QTest::keyClick(memo, Qt::Key_F3);
    QTest::keyClick(memo, Qt::Key_F3);
    QCOMPARE(memo->currentFound(), 0); // round to the first
    QTest::keyClick(memo, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(memo->currentFound(), 2);

    // Chosen another way (a title search of the catalog): no marks.
    f.fullSearch("тамаринд", false);
    // The recipe is the same, found now by its title "Суп с тамариндом". Marks left over from the
    // earlier text search would show up here.
    setRow(list, 0);
    QCOMPARE(memo->foundCount(), 0);
    QVERIFY(memo->extraSelections().isEmpty());
}

void CookingTest::ingredientSearchMarksEveryTextOfTheIngredient() {
    Fixture f;
    auto& page = f.form->ingredientPage();
    f.showPage(&page);
    auto* ingredients = f.form->findChild<QListWidget*>("ListBox6");
    const auto found = ingredients->findItems(u("Тамаринд"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    found.front()->setSelected(true);
    page.SpeedButton26Click();
    auto* results = f.form->findChild<QListView*>("ListBox11");
    QCOMPARE(results->model()->rowCount(), 1);
    // Four marks are expected: "тамаринда", "тамаринд" and "Тамаринд", plus "лаймом", which is
    // found through the alternative "лайм". The name and the first alternative cover the same
    // places, and these must not be counted twice.
    setRow(results, 0);
    // The name and its alternatives "тамаринд" and "лайм".
    QCOMPARE(f.form->findChild<ColorMemo*>("Memo10")->foundCount(), 4);
}

void CookingTest::servingsBoxScalesTheViewOnly() {
    Fixture f;
    f.showPage(&f.form->fullSearchPage());
    f.fullSearch("тамаринд");
    setRow(f.form->findChild<QListView*>("ListBox5"), 0);
    auto* memo = f.form->findChild<ColorMemo*>("Memo9");
    QSpinBox* box = memo->findChild<QSpinBox*>("ServingsBox");
    QVERIFY(box && box->isVisible());
    // The starting value comes from the recipe's own line "Выход: 4 порции."
    QCOMPARE(box->value(), 4);
    const auto given = memo->lines();
    box->setValue(8);
    const auto shown = memo->lines();
    QCOMPARE(QString::fromStdString(snedar::toUtf8(shown[3])), u("Паста тамаринда — 2 ч. л."));
    QCOMPARE(QString::fromStdString(snedar::toUtf8(shown[4])), u("Вода — 2 л"));
    QCOMPARE(QString::fromStdString(snedar::toUtf8(shown[5])), u("Сахар — 4 ст. ложки"));
    // The steps keep their numbers; the recipe as given stays.
    QCOMPARE(shown[8], given[8]);
    QCOMPARE(memo->givenLines(), given);
    // The marks follow the scaled text.
    QCOMPARE(memo->foundCount(), 3);
    screenshot(f.form, "servings");
    // Scaling down works as well: 1 × 2 / 4 gives 0,5, written with a decimal comma.
    box->setValue(2);
    QCOMPARE(QString::fromStdString(snedar::toUtf8(memo->lines()[3])), u("Паста тамаринда — 0,5 ч. л."));

    // A recipe that states no yield: no box.
    f.fullSearch("крупа");
    // "крупа" leads to the porridge, which has no line about its yield. The same box object is
    // tested, so it must be hidden when the recipe changes.
    setRow(f.form->findChild<QListView*>("ListBox5"), 0);
    QVERIFY(!box->isVisible());
}

void CookingTest::shoppingListOfThePrintList() {
    Fixture f;
    auto& page = f.form->printPage();
    f.showPage(&page);
    page.addTitle(snedar::cp1251("Суп с тамариндом"));
    page.addTitle(snedar::cp1251("Каша"));
    // This title is in no volume of the installation. It must produce one message and must not
    // stop the list for the other two.
    page.addTitle(snedar::cp1251("Нет такого"));
    screenshot(f.form, "print-page");
    f.form->findChild<QToolButton*>("ShoppingListButton")->click();
    // The missing recipe is named; the others are listed.
    QCOMPARE(f.fake.messages.size(), std::size_t(1));
    QVERIFY(f.fake.messageTexts().front().find("Нет такого") != std::string::npos);
    auto* window = f.form->findChild<ShoppingListWindow*>("ShoppingListWindow");
    QVERIFY(window && window->isVisible());
    QStringList rows;
    for (int i = 0; i < window->m_lines->count(); ++i)
        rows << window->m_lines->item(i)->text();
    // Water is added across units: 1 л and 500 мл make 1,5 л. The 200 мл in the soup's steps are
    // not counted, as they are not an ingredient line. Sugar adds up from 2 and 1 to 3 ложки, and
    // the rows stand in alphabetical order.
    QCOMPARE(rows, QStringList({u("Вода — 1,5 л"), u("Крупа — 1 стакан"), u("Паста тамаринда — 1 ч. л."),
                                u("Сахар — 3 ст. ложки")}));
    window->m_lines->item(0)->setCheckState(Qt::Checked);
    screenshot(window, "shopping-list");
    window->close();
}

void CookingTest::shoppingWindowLeavesOutWhatIsAtHome() {
    snedar::ShoppingCombiner c;
    // The three lines cover three cases: a plain amount, "по вкусу", which is accepted as an item
    // without a number, and a phrase that cannot be read as an amount and goes to the unread part
    // under the recipe's title.
    c.add(snedar::cp1251("Щи"),
          cp({"Состав:", "Капуста — 500 г", "Соль — по вкусу", "Мука — сколько возьмёт"}));
    FakePlatform fake;
    ShoppingListWindow::Services s;
    s.platform = fake.platform();
    // The process number in the name keeps test runs that overlap out of each other's folder.
    const std::string dir = std::filesystem::temp_directory_path() / ("shopping-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // This takes the place of the file dialog. It captures dir by reference, which works because
    // dir is declared before the window and outlives it.
    s.askFileName = [&](QWidget*) { return QString::fromStdString(dir + "/list.txt"); };
    s.printer = [&] {
        return std::make_unique<snedar::ui::PdfDevice>(QString::fromStdString(dir + "/list.pdf"));
    };
    ShoppingListWindow w(c.result(), s);
    // The window lives on the stack, so Qt must not delete it when it closes.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QCOMPARE(w.m_lines->count(), 5); // two items, the heading, the title, the unread line
    // A click on the line ticks it.
    QTest::mouseClick(w.m_lines->viewport(), Qt::LeftButton, {},
                      w.m_lines->visualItemRect(w.m_lines->item(1)).center());
    QCOMPARE(w.m_lines->item(1)->checkState(), Qt::Checked);
    // The ticked salt is gone. The empty line before "Не разобрано:" belongs to the written list
    // alone; the window has no row for it.
    QCOMPARE(w.linesToBuy(), cp({"Капуста — 500 г", "", "Не разобрано:", "Щи:", "  Мука — сколько возьмёт"}));
    // Row 4 is the one unread line. Once it is ticked, the heading and the title have nothing
    // below them and are left out too.
    w.m_lines->item(4)->setCheckState(Qt::Checked);
    QCOMPARE(w.linesToBuy(), cp({"Капуста — 500 г"}));
    // The total of 3 counts the two items and the unread line, not the heading and the title; two
    // of them are ticked, so 1 remains to buy.
    QCOMPARE(w.m_count->text(), u("Купить: 1 из 3"));
    QVERIFY(w.m_lines->item(1)->font().strikeOut());

    w.copyList();
    QCOMPARE(QApplication::clipboard()->text(), u("Капуста — 500 г\n"));
    QVERIFY(w.saveList());
    // The clipboard gets Unicode text with a bare line feed, while the file is written in CP1251
    // with CR LF.
    QCOMPARE(fileBytes(dir + "/list.txt"), snedar::cp1251("Капуста — 500 г\r\n"));
    // Printing goes through the preview of the print page.
    QVERIFY(snedar::test::withModal([&] { w.printList(); }, [](QWidget*) {}));
    std::filesystem::remove_all(dir);
}

QTEST_MAIN(CookingTest)
#include "CookingTest.moc"
