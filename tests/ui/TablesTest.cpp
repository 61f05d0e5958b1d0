/*
 * Checks the table pages of the main window: additives, barcode, old measures, weights, calories
 * and the other tables. A generated installation supplies small data files, some of them faulty or
 * missing on purpose. Tests either start the whole program and bring a table forward by its
 * caption, or put a single page on a fake context, which is quicker to reach and keeps the rest of
 * the start out of the result. The expected values come from the generated files or, for the
 * built-in tables, from the program. The last test only saves pictures and is skipped unless a
 * folder is named for them.
 */
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePageContext.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "support/ShownProgram.h"
#include "ui/BarcodeRenderer.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/pages/BarcodePage.h"
#include "ui/pages/WeightsPage.h"

using namespace snedar::test;

namespace {

using TestProgram = snedar::test::ShownProgram;

// The first seven lines of a calorie file are the titles. The grid shows six of them; the closing
// dash column is left out.
const std::vector<std::string> kCaloryHeader = {"Продукт", "Белки", "Жиры", "Углев.", "Вода", "Ккал", "-"};

void buildInstallation(AppFolderBuilder& app) {
    app.installation()
        .volume("vol1.dat", {{"Борщ", {"Свёкла."}}})
        .lines("db/base.lst", {"Супы", " Борщ"})
        .lines("db/kod.inf", {"460 РОССИЯ", "0482 УКРАИНА", "48 ПРОБА"})
        .lines("db/table.inf", {"Духовка", "duhovka.inf", "Сломанная", "bad.inf", "Нет файла", "nofile.inf"})
        .lines("db/duhovka.inf", {"2", "Жар", "Градусы", "120", "90", "Слабый", "150", "Сильный", "250"})
        .lines("db/bad.inf", {"3", "А", "Б", "В", "40", "ширина", "40", "x", "y", "z"})
        .lines("kalory/index.lst", {"Хлеб", "Молоко", "Овощи"})
        .lines("kalory/1.db",
               [] {
                   // Works on a copy, so the shared titles stay as they are.
                   auto l = kCaloryHeader;
                   l.insert(l.end(), {"Хлеб ржаной", "6,6", "1,2", "34", "42", "181", "-"});
                   return l;
               }())
        .lines("kalory/3.db",
               {"Овощ", "Б", "Ж", "У", "В", "К", "-", "Морковь", "1,3", "0,1", "7", "88", "33", "-"});
}

using Running = snedar::test::RunningProgram;

// One table page alone on a fake page context.
template <typename Page> struct Alone {
    // The files are written before the page is created, because a page may read them in its
    // constructor: the barcode page knows its country before it is shown.
    Alone() {
        buildInstallation(app);
        context = std::make_unique<FakePageContext>(platform, app.path());
        page = new Page(*context, &context->window);
    }
    AppFolderBuilder app;
    FakePlatform fake;
    // Members are built in the order declared and destroyed in reverse, so this must stand after
    // fake and before context, which is given it.
    snedar::Platform platform = fake.platform();
    std::unique_ptr<FakePageContext> context;
    // Not deleted by this struct; the page is created on the window of the context.
    Page* page = nullptr;
};

// A cell without an item reads as an empty string, so row() does not tell an unset cell from an
// empty one.
QStringList row(QTableWidget* t, int r) {
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return out;
}

// Each column must have a header item, as Qt returns null for one that was never set.
QStringList header(QTableWidget* t) {
    QStringList out;
    for (int c = 0; c < t->columnCount(); ++c)
        out << t->horizontalHeaderItem(c)->text();
    return out;
}

// The selection makes the first key replace the old value. The keys arrive one by one, so the page
// also reacts to the values in between: typing 460 passes through 4 and 46.
void typeInto(QSpinBox* box, const char* text) {
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
    QApplication::processEvents();
}

} // namespace

class TablesTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void additiveGridIsFilledAtStart();
    void barcodeFollowsTheFields();
    void oldMeasuresKeepTheirBlanks();
    void weightsGridIsFilledAtStart();
    void caloriesStartAtSectionOneOnEveryShowing();
    void otherTablesShowTheirFirstEntryAndReportBadWidths();
    void screenshots();
};

void TablesTest::additiveGridIsFilledAtStart() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    auto* grid = run.form()->findChild<QTableWidget*>("SGecod");
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 41);
    QCOMPARE(header(grid), QStringList({u("Номер"), u("Описание")}));
    // A category row has its text in the first column only; the code rows under it are indented by
    // four blanks.
    QCOMPARE(row(grid, 0), QStringList({u("Красители"), QString()}));
    // A category heads its codes across both columns, so a long name is not cut at the code column.
    QCOMPARE(grid->columnSpan(0, 0), 2);
    QCOMPARE(grid->columnSpan(1, 0), 1);
    QCOMPARE(row(grid, 1), QStringList({u("    Е 100"), u("(куркумин — пищевой желтый краситель № 7)")}));
    QCOMPARE(row(grid, 11), QStringList({u("    E 601"), u("(уксусные кислоты и их соли)")}));
    QCOMPARE(row(grid, 40), QStringList({u("    Е 959"), u("Глюкозоид апельсина")}));
    QCOMPARE(grid->columnWidth(0), 137);
    QCOMPARE(grid->horizontalHeader()->height(), 24);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!run.form()->findChild<QLabel*>("Image11")->pixmap().isNull());
}

// Follows the barcode and the country name while the two number fields are typed into. The code is
// the digits of both fields joined without padding: 460 and 123456789 give twelve digits, 4 and
// 123456789 only ten.
void TablesTest::barcodeFollowsTheFields() {
    Alone<BarcodePage> run;
    AppFolderBuilder& app = run.app;
    auto& page = *run.page;
    QCOMPARE(page.m_countryCode->value(), 460);
    QCOMPARE(page.m_countryCode->maximum(), 999);
    QCOMPARE(page.m_productCode->value(), 123456789);
    QCOMPARE(page.m_productCode->maximum(), 999999999);
    QCOMPARE(page.m_country->text(), u("РОССИЯ"));
    run.context->showPage(&page);
    QCOMPARE(page.m_barcode->code(), u("460123456789"));
    QCOMPARE(page.m_barcode->size(), QSize(223, 104));
    // Comparing images also compares their format, so the grab is first converted to RGB32.
    QCOMPARE(page.m_barcode->grab().toImage().convertToFormat(QImage::Format_RGB32),
             snedar::ui::renderUpca(u("460123456789")));

    typeInto(page.m_countryCode, "4");
    // One character is not looked up.
    QCOMPARE(page.m_country->text(), u("РОССИЯ"));
    QCOMPARE(page.m_barcode->code(), u("4123456789"));
    // No selection here: the key is appended, which turns 4 into 48 and the next one turns it into
    // 482.
    QTest::keyClicks(page.m_countryCode, "8");
    // A name looked up while typing keeps the blank that separates it from the code in kod.inf;
    // the name shown at the start has none.
    QCOMPARE(page.m_country->text(), u(" ПРОБА"));
    QTest::keyClicks(page.m_countryCode, "2");
    // 0482 and 482 are the same code.
    QCOMPARE(page.m_country->text(), u(" УКРАИНА"));
    typeInto(page.m_countryCode, "999");
    // A code that is not in the list clears the name instead of leaving the last one.
    QCOMPARE(page.m_country->text(), QString());

    typeInto(page.m_countryCode, "460");
    typeInto(page.m_productCode, "12345678");
    QCOMPARE(page.m_barcode->code(), u("46012345678"));
    QCOMPARE(page.m_country->text(), u(" РОССИЯ"));
    // The list now has another name for 460, so a lookup set off by the product field would show.
    app.lines("db/kod.inf", {"460 ДРУГАЯ"});
    typeInto(page.m_productCode, "7");
    // The product field does not look the country up.
    QCOMPARE(page.m_country->text(), u(" РОССИЯ"));
    QVERIFY(run.fake.messages.empty());
}

// The blanks in these texts are part of the layout: they space out the two headings and indent the
// entries, and an empty entry separates groups. Trimming them would break the comparison.
void TablesTest::oldMeasuresKeepTheirBlanks() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    run.showTable("Cтаринные таблицы");
    auto* heading = run.form()->findChild<QLabel*>("OldTablesHeading");
    QCOMPARE(heading->text(), u("Меры и веса") + QString(57, QChar(' ')) + u("Сравнительная"));
    auto* left = run.form()->findChild<QListWidget*>("OldMeasures");
    auto* right = run.form()->findChild<QListWidget*>("Comparative");
    QCOMPARE(left->count(), 27);
    QCOMPARE(left->item(0)->text(), u("     1 фунт - 400 г"));
    QCOMPARE(left->width(), 305);
    QCOMPARE(right->count(), 18);
    QCOMPARE(right->item(11)->text(), QString());
    QCOMPARE(right->item(16)->text(), u("        1 гарнец - 4 литра (кг),"));
    // A wide window widens the measures until their longest line fits.
    run.form()->resize(1500, 700);
    // 305 is the width checked above. The new layout takes effect in later events, hence the
    // waiting form of the check.
    QTRY_VERIFY(left->width() > 305);
    QTRY_VERIFY(!left->horizontalScrollBar()->isVisible());
}

void TablesTest::weightsGridIsFilledAtStart() {
    Alone<WeightsPage> run;
    // A page on its own does not go through the start, so the grid would stay empty without this
    // call.
    run.page->NewTabOrd(); // as the start-up fills it
    run.context->showPage(run.page);
    auto* grid = run.page->findChild<QTableWidget*>("NewTab");
    QCOMPARE(grid->rowCount(), 33);
    QCOMPARE(header(grid), QStringList({u("Название"), u("Стакан"), u("Ст.ложка"), u("Ч.ложка")}));
    QCOMPARE(row(grid, 4), QStringList({u("Крупа \"Геркулес\""), u("90"), u("12"), u("-")}));
    // A missing measure can be an empty cell, as here, or a dash, as in row 4.
    QCOMPARE(row(grid, 32), QStringList({u("Желатин (в порошке)"), QString(), u("15"), u("5")}));
    QCOMPARE(grid->columnWidth(1), 66);
}

// The sections are read anew whenever the page comes forward, and the first one is opened each
// time. The test leaves the page and returns with a changed list, then with none.
void TablesTest::caloriesStartAtSectionOneOnEveryShowing() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    auto* sections = run.form()->findChild<QListWidget*>("ListBox14");
    auto* grid = run.form()->findChild<QTableWidget*>("kalG");
    // Nothing is read before the page is first shown.
    QCOMPARE(sections->count(), 0);
    run.showTable("Калории");
    QCOMPARE(sections->count(), 3);
    QCOMPARE(header(grid),
             QStringList({u("Продукт"), u("Белки"), u("Жиры"), u("Углев."), u("Вода"), u("Ккал")}));
    QCOMPARE(row(grid, 0), QStringList({u("Хлеб ржаной"), u("6,6"), u("1,2"), u("34"), u("42"), u("181")}));
    QCOMPARE(grid->columnWidth(5), 148);
    // FON3 is the list's background.
    QVERIFY(sections->palette().base().texture().width() > 0);

    // The click goes to the viewport, whose coordinates visualItemRect uses. List row 2 belongs to
    // kalory/3.db, as the files are numbered from one.
    QTest::mouseClick(sections->viewport(), Qt::LeftButton, {},
                      sections->visualItemRect(sections->item(2)).center());
    QCOMPARE(run.form()->panelText(1), u("Овощи"));
    QCOMPARE(row(grid, 0), QStringList({u("Морковь"), u("1,3"), u("0,1"), u("7"), u("88"), u("33")}));
    // A section without a table keeps what the grid showed.
    QTest::mouseClick(sections->viewport(), Qt::LeftButton, {},
                      sections->visualItemRect(sections->item(1)).center());
    // The status panel follows the click even though kalory/2.db does not exist.
    QCOMPARE(run.form()->panelText(1), u("Молоко"));
    QCOMPARE(row(grid, 0).first(), u("Морковь"));

    // Another table has to come forward first, or the page would not be shown anew.
    run.showTable("Другие");
    app.lines("kalory/index.lst", {"Хлеб", "Мясо"});
    run.showTable("Калории");
    QCOMPARE(sections->count(), 2);
    QCOMPARE(row(grid, 0).first(), u("Хлеб ржаной"));

    std::filesystem::remove(app.file("kalory/index.lst"));
    run.showTable("Другие");
    run.showTable("Калории");
    // The list keeps its entries.
    QCOMPARE(sections->count(), 2);
    // The one message is about the lost list; the missing kalory/2.db was passed over in silence.
    QCOMPARE(run.fake.messages.size(), std::size_t(1));
    QVERIFY(run.fake.messageTexts()[0].find("index.lst") != std::string::npos);
}

// Goes through the three entries in turn: a good file, one with a bad width and one that does not
// exist.
void TablesTest::otherTablesShowTheirFirstEntryAndReportBadWidths() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    auto* list = run.form()->findChild<QListWidget*>("ListBox15");
    auto* grid = run.form()->findChild<QTableWidget*>("TGG");
    // Unlike the calorie sections, this list is already filled before its page is shown.
    QCOMPARE(list->count(), 3);
    run.showTable("Другие");
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(header(grid), QStringList({u("Жар"), u("Градусы")}));
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(row(grid, 1), QStringList({u("Сильный"), u("250")}));
    QCOMPARE(grid->columnWidth(0), 120);
    // FON1 is the grid's background.
    QVERIFY(grid->palette().base().texture().width() > 0);

    list->setCurrentRow(1);
    QCOMPARE(run.fake.messages.size(), std::size_t(1));
    QCOMPARE(run.fake.messageTexts()[0],
             std::string("'ширина' не является целым числом (bad.inf, строка 6)"));
    // As far as it was filled: three columns and their titles over the rows before.
    QCOMPARE(header(grid), QStringList({u("А"), u("Б"), u("В")}));
    // The first width was applied before the second one stopped the filling.
    QCOMPARE(grid->columnWidth(0), 40);
    // Cells are filled after the widths, so the two columns of the oven table are still there
    // under the new titles.
    QCOMPARE(row(grid, 1).mid(0, 2), QStringList({u("Сильный"), u("250")}));

    list->setCurrentRow(2);
    // A missing file keeps the grid.
    QCOMPARE(header(grid), QStringList({u("А"), u("Б"), u("В")}));
    // Still the message from the bad width: a missing file reports nothing.
    QCOMPARE(run.fake.messages.size(), std::size_t(1));
}

// With SNEDAR_SCREENSHOT_DIR set: the tables, the barcode, the settings and the
// about pages over the shipped sample data, as PNG files.
void TablesTest::screenshots() {
    const QString out = qEnvironmentVariable("SNEDAR_SCREENSHOT_DIR");
    // Skipped before anything is created, so an ordinary run leaves no files.
    if (out.isEmpty())
        QSKIP("SNEDAR_SCREENSHOT_DIR not set");
    QDir().mkpath(out);
    AppFolderBuilder app;
    std::filesystem::copy(SNEDAR_SOURCE_DIR "/data", app.path(), std::filesystem::copy_options::recursive);
    // Written after the copy, so that it replaces any settings file among the shipped data and no
    // first-run notice appears.
    app.lines("snedar.ini", {"0", "0"});
    Running run(app.path());
    MainWindow* form = run.form();
    auto save = [&](const QString& name) {
        QApplication::processEvents();
        // QVERIFY returns only from the lambda: a picture that cannot be saved fails the test, but
        // the remaining ones are still tried.
        QVERIFY(form->grab().save(out + "/" + name + ".png"));
    };
    form->m_pages->setCurrentWidget(form->m_tablePages);
    for (int i = 0; i < form->m_tablePages->count(); ++i) {
        form->m_tablePages->setCurrentIndex(i);
        save(QString("tables-%1").arg(i));
    }
    auto* sections = form->findChild<QListWidget*>("ListBox14");
    // Tab 4 is the calorie table; the click below opens its second section.
    form->m_tablePages->setCurrentIndex(4);
    QTest::mouseClick(sections->viewport(), Qt::LeftButton, {},
                      sections->visualItemRect(sections->item(1)).center());
    save("tables-4-section2");
    form->m_tablePages->setCurrentIndex(0);
    // The wide pictures show how the grids use extra room.
    form->resize(900, 600);
    save("tables-0-wide");
    form->m_tablePages->setCurrentIndex(3);
    save("tables-3-wide");
    // Back to the size the window starts with, so the remaining pictures match an ordinary start.
    form->resize(656, 523);
    form->m_pages->setCurrentIndex(3);
    save("settings");
    form->m_pages->setCurrentWidget(form->m_aboutPages);
    for (int i = 0; i < form->m_aboutPages->count(); ++i) {
        form->m_aboutPages->setCurrentIndex(i);
        save(QString("about-%1").arg(i));
    }
    form->m_pages->setCurrentIndex(5);
    save("update");
    // The recorded messages are printed, as no box appears in the pictures.
    for (const auto& m : run.fake.messageTexts())
        qInfo("message: %s", m.c_str());
}

QTEST_MAIN(TablesTest)
#include "TablesTest.moc"
