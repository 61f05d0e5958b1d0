/*
 * Runs the real start-up and message loop inside the test process, once for each kind of modal
 * window, and sends itself SIGTERM as soon as that window is active. The program must still end
 * with code 0, close its windows and write its settings. A table of cases drives the rows. While
 * runProgram is busy, a polling timer opens the window and raises the signal, and a second timer
 * ends a run that hangs; both keep firing in the nested loop of a modal window.
 */
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <functional>
#include <unistd.h>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/StartupHostProgram.h"
#include "ui/TerminationSignals.h"
#include "ui/pages/PrintPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/UpdatePage.h"

using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

struct ModalCase {
    const char* name;
    const char* windowClass; // the modal window the signal finds open
    bool firstRun;           // no snedar.ini: the notice of the first start
    // Empty for the first-run notice, which the start itself brings up; the poll tests for that
    // before calling it.
    std::function<void(MainWindow&)> open;
};

const std::vector<ModalCase>& modalCases() {
    // Static, because the test keeps a reference to one case and its timer callbacks use that
    // reference later.
    static const std::vector<ModalCase> cases = {
        {"first-run notice", "QMessageBox", true, {}},
        {"message box", "QMessageBox", false,
         [](MainWindow& f) { f.platform().message(snedar::cp1251("Проверка")); }},
        {"confirmation", "QMessageBox", false,
         [](MainWindow& f) { (void)f.platform().confirm->confirm(snedar::cp1251("Точно?"), {}); }},
        {"folder dialog", "QFileDialog", false,
         [](MainWindow& f) { f.settingsPage().m_picturesFolderButton->click(); }},
        {"rating dialog", "RatingDialog", false, [](MainWindow& f) { f.rateTitle(snedar::cp1251("Борщ")); }},
        {"update window", "UpdateWindow", false,
         [](MainWindow& f) { f.updatePage().m_connectButton->click(); }},
        {"exchange window", "ExchangeWindow", false,
         [](MainWindow& f) { f.updatePage().m_exchangeButton->click(); }},
        {"print preview", "snedar::ui::PrintPreview", false,
         [](MainWindow& f) {
             f.printPage().addTitle(snedar::cp1251("Борщ"));
             f.printPage().m_printButton->click();
         }},
    };
    return cases;
}

void buildInstallation(AppFolderBuilder& app, bool firstRun) {
    app.installation().lines("db/savable.inf",
                             {"http://127.0.0.1:9/"}); // never reached: the window stays on its first page
    if (firstRun)
        app.remove("snedar.ini");
}

} // namespace

class ShutdownModalTest : public QObject {
    Q_OBJECT
private slots:
    // Done once, before any row: under the default action of SIGTERM the signal would kill the
    // test process itself.
    void initTestCase() { snedar::ui::closeOnTerminationSignals(); }
    void signalEndsTheProgramWithAModalWindowOpen_data();
    void signalEndsTheProgramWithAModalWindowOpen();
};

void ShutdownModalTest::signalEndsTheProgramWithAModalWindowOpen_data() {
    QTest::addColumn<int>("which");
    // The row carries only the index, so the case with its std::function needs no metatype.
    for (std::size_t i = 0; i < modalCases().size(); ++i)
        QTest::newRow(modalCases()[i].name) << static_cast<int>(i);
}

void ShutdownModalTest::signalEndsTheProgramWithAModalWindowOpen() {
    QFETCH(int, which);
    const ModalCase& c = modalCases()[static_cast<std::size_t>(which)];
    AppFolderBuilder app;
    buildInstallation(app, c.firstRun);
    // Real boxes and dialogs; the desktop and the registry stay recorded.
    snedar::ui::QtPlatform qt;
    FakePlatform fake;
    snedar::Platform platform = qt.platform();
    platform.shell = &fake;
    platform.registry = &fake;
    platform.process = &fake;
    snedar::ui::QtProgram program(&platform, app.path());

    bool opened = false;
    QString found;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A filled name also means the signal went out: later ticks send no second one and keep
        // the first class name for the comparison.
        if (!found.isEmpty())
            return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            found = QString::fromLatin1(modal->metaObject()->className());
            ::kill(::getpid(), SIGTERM);
            return;
        }
        MainWindow* form = program.mainWindow();
        if (!opened && c.open && form && form->isVisible()) {
            opened = true;
            // Qt does not deliver a timer again while its last timeout is still being handled. A
            // modal loop started right here would silence the poll, so a zero timer opens the
            // window outside this handler.
            QTimer::singleShot(0, form, [form, &c] { c.open(*form); });
        }
    });
    poll.start();
    // Only when the signal did not end it: everything closed by force, the test failed.
    bool forced = false;
    QTimer force;
    force.setInterval(500);
    QObject::connect(&force, &QTimer::timeout, [&] {
        forced = true;
        // Hiding a dialog ends its exec loop and takes it off the modal stack, so each pass meets
        // the next window beneath.
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->hide();
        if (MainWindow* form = program.mainWindow())
            form->hide();
        // Any code but 0 would do; it keeps a forced end apart from an orderly one.
        QCoreApplication::exit(3);
    });
    // The repeating timer is only started after 20 s, so the first forced close comes at about
    // 20.5 s and is repeated every 500 ms.
    QTimer::singleShot(20000, &force, qOverload<>(&QTimer::start));

    const int rc = snedar::app::runProgram(program);
    poll.stop();
    force.stop();
    // An empty name here means that no modal window ever became active.
    QCOMPARE(found, QString::fromLatin1(c.windowClass));
    QVERIFY2(!forced, "the program was still running 20 s after the signal");
    QCOMPARE(rc, 0);
    QVERIFY(!program.mainWindow()->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    // The orderly close: the whole settings file written.
    QCOMPARE(app.readLines("snedar.ini").size(), 5u);
}

QTEST_MAIN(ShutdownModalTest)
#include "ShutdownModalTest.moc"
