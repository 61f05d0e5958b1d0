/*
 * Drives the import dialog and the print page's JSON export through the real main window, running
 * on a small installation folder. A test builds a Fixture, gets the dialog by clicking the
 * personal page's import button, and feeds it files or an address. An import goes on after the
 * click on start has returned, so the tests wait with the QTRY macros until running() turns false
 * before they look at results. Outcomes are checked in the dialog's status and report, in the list
 * on the personal page and in the bytes of userbase.db.
 */
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "support/ShownProgram.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/import/ImportDialog.h"
#include "ui/pages/PersonalPage.h"
#include "ui/pages/PrintPage.h"

using namespace snedar::test;
using snedar::ui::ImportDialog;

namespace {

// The program on a small installation, on the page "Личные записи".
struct Fixture {
    // The order of these members matters: platform is made from fake, and program holds a pointer
    // to platform and works in app's folder. Members are destroyed in reverse, so program goes
    // before what it uses.
    AppFolderBuilder app;
    FakePlatform fake;
    snedar::Platform platform = fake.platform();
    std::unique_ptr<snedar::test::ShownProgram> program;
    MainWindow* form = nullptr;
    PersonalPage* page = nullptr;

    // The tests lean on these contents: «Борщ» sits in a volume, so importing it again is a
    // duplicate, and «Окрошка» is the one personal recipe, so it stays first in the list.
    Fixture() {
        app.shippedSkins();
        app.volume("vol1.dat", {{"Борщ", {"Свёкла."}}})
            .volumeList({"vol1.dat"})
            .lines("db/base.lst", {"Супы", " Борщ"})
            .lines("db/links.inf", {"<http://example.org>"})
            .lines("db/clovar.lst", {"капуста"})
            .lines("db/ingr.lst", {"капуста"})
            .lines("snedar.ini", {"0", "0"})
            .lines("userbase.db", {"####", "Окрошка", "Квас - 1 литр"});
        // The folder is complete before the program starts on it.
        program = std::make_unique<snedar::test::ShownProgram>(&platform, app.path());
        snedar::app::runProgram(*program);
        form = program->mainWindow();
        page = &form->personalPage();
        form->m_recipePages->setCurrentWidget(page);
        // Drops what was recorded during startup, so that a later check for no messages speaks
        // only of the test's own actions.
        fake.messages.clear();
    }
    // This body runs before the members are destroyed, so program still exists while the window
    // closes.
    ~Fixture() { form->close(); }

    // Returns null if the click brought up no dialog, so callers check the pointer before using
    // it. The result of the exposure wait is ignored: a window that is slow to appear does not
    // fail the test here.
    ImportDialog* openDialog() {
        page->m_importButton->click();
        auto* d = form->findChild<ImportDialog*>("ImportDialog");
        if (d)
            (void)QTest::qWaitForWindowExposed(d);
        return d;
    }
    // Titles come in display order, so comparing them checks the order too.
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < page->m_titleList->count(); ++i)
            out << page->m_titleList->item(i)->text();
        return out;
    }
};

// Saves a picture only when SNEDAR_SCREENSHOT_DIR is set; an ordinary run writes none, and a
// failed save does not fail the test.
void shot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("SNEDAR_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + "/" + name);
}

} // namespace

// Each slot builds its own Fixture, so no slot depends on what another one stored.
class ImportDialogTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void importsFilesIntoThePersonalList();
    void progressAndCancelStoreNothing();
    void anAddressAndACancelledFetch();
    void printListSavesAsJson();
};

// Two files with four records cover the outcomes: «Борщ» is already in the volume, «Crème» is
// stored under a Windows-1251 spelling, «Cake» is stored as it is, and «Cut» lacks its closing
// MMMMM line.
void ImportDialogTest::importsFilesIntoThePersonalList() {
    Fixture f;
    f.app.bytes("page.html",
                "<html><body><script type=\"application/ld+json\">[{\"@type\":\"Recipe\",\"name\":"
                "\"Борщ\",\"recipeIngredient\":[\"свёкла\"]},{\"@type\":\"Recipe\",\"name\":\"Crème\","
                "\"recipeIngredient\":[\"сливки\"],\"recipeInstructions\":\"Взбить.\"}]</script>"
                "</body></html>");
    f.app.bytes("cake.mmf",
                "MMMMM----- Recipe via Meal-Master (tm) v8.02\n      Title: Cake\n      2 c  Flour\n"
                "\n  Bake.\nMMMMM\nMMMMM----- Recipe via Meal-Master (tm) v8.02\n      Title: Cut\n");
    ImportDialog* d = f.openDialog();
    QVERIFY(d);
    QVERIFY(d->isModal());
    d->addFiles(
        {QString::fromStdString(f.app.file("page.html")), QString::fromStdString(f.app.file("cake.mmf"))});
    shot(d, "import-dialog.png");
    d->m_start->click();
    QTRY_VERIFY(!d->running());
    // Two of the four records are stored; the other two are one duplicate and one broken record,
    // which is the sum 1 + 1 = 2.
    QCOMPARE(d->m_status->text(), u("Импортировано: 2. Пропущено: 2 (уже есть: 1, записей с ошибками: 1)."));
    QVERIFY(d->m_report->isVisible());
    const QString report = d->m_report->toPlainText();
    QVERIFY2(report.contains(u("«Cut»: запись оборвана")), qPrintable(report));
    QVERIFY(report.contains(u("«Борщ» уже есть")));
    QVERIFY(report.contains(u("«Creme»: заменено è → e")));
    shot(d, "import-summary.png");
    // Imported recipes follow the existing one, in the order of the files and of the records in
    // them.
    QCOMPARE(f.listed(), QStringList({u("Окрошка"), u("Creme"), u("Cake")}));
    d->m_close->click();
    // The dialog may outlive the click for a moment, hence the retry.
    QTRY_VERIFY(!f.form->findChild<ImportDialog*>("ImportDialog"));
    // Rows count from 0, so row 1 is «Creme», right after «Окрошка».
    f.page->m_titleList->setCurrentRow(1);
    f.page->m_titleList->item(1)->setSelected(true);
    QCOMPARE(f.page->m_recipe->toPlainText(), u("Ингредиенты:\nсливки\n\nПриготовление:\n1. Взбить."));
    shot(f.form, "personal-after-import.png");
    QVERIFY(f.fake.messages.empty());
}

void ImportDialogTest::progressAndCancelStoreNothing() {
    Fixture f;
    const std::string before = f.app.read("userbase.db");
    {
        // Large enough that reading it takes a good while.
        std::ofstream out(f.app.file("big.mmf"), std::ios::binary);
        // Every record is whole and has a title of its own, so an import left to finish would have
        // plenty to store. An unchanged file at the end is therefore due to the cancel.
        for (int i = 0; i < 150000; ++i)
            out << "MMMMM----- Recipe via Meal-Master (tm) v8.02\n      Title: Dish " << i
                << "\n Categories: Test\n      Yield: 4\n\n      2 c  Flour\n    1/2 ts Salt\n\n  Mix and "
                   "bake "
                << i << ".\nMMMMM\n\n";
    }
    ImportDialog* d = f.openDialog();
    QVERIFY(d);
    d->addFiles({QString::fromStdString(f.app.file("big.mmf"))});
    d->m_start->click();
    // These checks do not wait: they hold only while the import is under way, so the file must
    // take longer to read than they take to run.
    QVERIFY(d->running());
    QVERIFY(d->m_progress->isVisible());
    QVERIFY(d->m_cancel->isVisible() && d->m_cancel->isEnabled());
    QVERIFY(!d->m_start->isEnabled());
    // Progress above 0 shows that reading has begun, so the cancel falls in the middle of the work
    // and not before it.
    QTRY_VERIFY(d->m_progress->value() > 0);
    shot(d, "import-progress.png");
    d->m_cancel->click();
    QTRY_VERIFY(!d->running());
    QVERIFY2(d->m_status->text().contains(u("Импорт прерван")), qPrintable(d->m_status->text()));
    QCOMPARE(d->tally().imported, 0);
    QVERIFY(!d->m_progress->isVisible());
    // Compares the whole file byte for byte, not only the titles.
    QCOMPARE(f.app.read("userbase.db"), before);
    QCOMPARE(f.listed(), QStringList({u("Окрошка")}));
}

// A page fetched from a real server on loopback, then a fetch that stalls,
// cancelled: the window goes on and nothing is stored.
void ImportDialogTest::anAddressAndACancelledFetch() {
    Fixture f;
    QProcess server;
    const QString portFile = QString::fromStdString(f.app.file("port"));
    server.start("/usr/bin/python3", {SNEDAR_SOURCE_DIR "/tests/servers/recipe_server.py", portFile,
                                      QString::fromStdString(f.app.file("server.log"))});
    QVERIFY(server.waitForStarted());
    // The port number is read from this file, so the test must wait until the server has written
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(portFile), 10000);
    QFile port(portFile);
    QVERIFY(port.open(QIODevice::ReadOnly));
    const QString base = "http://127.0.0.1:" + QString::fromLatin1(port.readAll()).trimmed();

    ImportDialog* d = f.openDialog();
    QVERIFY(d);
    d->m_address->setText(base + "/moved");
    d->m_start->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d->running(), 20000);
    QCOMPARE(d->m_status->text(), u("Импортировано: 1."));
    QCOMPARE(f.listed(), QStringList({u("Окрошка"), u("Щи с сайта")}));
    // Taken after the first import, so the comparison at the end shows what the cancelled fetch
    // alone did to the file.
    const std::string after = f.app.read("userbase.db");

    d->m_address->setText(base + "/stall");
    d->m_start->click();
    // The request must show up in the server's log first; otherwise the cancel could come before
    // the fetch has reached the server.
    QTRY_VERIFY(f.app.read("server.log").find("/stall") != std::string::npos);
    QVERIFY(d->running());
    d->m_cancel->click();
    // The short limit is part of the check: a cancel must end the import without waiting for the
    // stalled answer.
    QTRY_VERIFY_WITH_TIMEOUT(!d->running(), 5000);
    QVERIFY2(d->m_status->text().contains(u("Импорт прерван")), qPrintable(d->m_status->text()));
    QCOMPARE(f.app.read("userbase.db"), after);
    server.kill();
    server.waitForFinished();
}

// The list mixes a recipe from a volume with a personal one, so the export has to find texts in
// both places. Titles are handed over in Windows-1251.
void ImportDialogTest::printListSavesAsJson() {
    Fixture f;
    PrintPage& print = f.form->printPage();
    print.addTitle(snedar::cp1251("Борщ"));
    print.addTitle(snedar::cp1251("Окрошка"));
    f.form->m_recipePages->setCurrentWidget(&print);
    shot(f.form, "print-page.png");
    QVERIFY(print.m_saveJsonButton);
    QCOMPARE(print.m_saveJsonButton->text(), u("Сохранить как JSON…"));
    const QString path = QString::fromStdString(f.app.file("list.json"));
    // The button is checked for its presence and caption only; the save is called directly with a
    // path.
    print.saveListAsJson(path);
    const std::string json = f.app.read("list.json");
    QVERIFY2(json.find("\"name\": \"Борщ\"") != std::string::npos, json.c_str());
    QVERIFY(json.find("\"name\": \"Окрошка\"") != std::string::npos);
    QVERIFY(json.find("Квас - 1 литр") != std::string::npos);
    QVERIFY(f.fake.messages.empty());
}

// Runs the private slots in the order of their declaration. The .moc include below is needed
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(ImportDialogTest)
#include "ImportDialogTest.moc"
