// The update window, page by page, against the tests' update server on 127.0.0.1.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/ShownProgram.h"
#include "ui/FrameAnimation.h"
#include "ui/MainWindow.h"
#include "ui/pages/UpdatePage.h"
#include "ui/update/ProgramRestart.h"
#include "ui/update/UpdateWindow.h"
#include "update/UpdateSession.h"
#include "update/UpdateTestKit.h"

using namespace snedar::test;

namespace {

// The literals in the tests are UTF-8 bytes, so Cyrillic text has to pass through here before it
// is compared with what a widget shows.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Grabs a picture only when SNEDAR_SCREENSHOTS names a folder. Without the variable it does
// nothing, and the result of the write is ignored, so no test can fail because of a picture.
void save(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("SNEDAR_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Messages recorded, but the window's own events really run while it waits.
class LivePlatform : public FakePlatform {
public:
    // Runs Qt's queue inside the wait, which lets timers set by a test fire while a click on a
    // button is still on the call stack. The tests that stop, cancel or abort something midway
    // depend on this.
    void processEvents() override {
        ++pumped;
        QApplication::processEvents();
    }
};

// Keeps the row order, so entry i of the times can be matched with entry i of the servers.
QStringList texts(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// An application folder and a web space for it.
struct Fixture {
    // The order matters: the server is built on the web folder, and db/savable.inf needs the
    // server's address, so the server has to exist before that line is written.
    Fixture() {
        // In index.db a block runs from "#1" to "#end". After the update the name after "$" is
        // found in db/base.inf, and the lines of the file after "@" are found at the end of
        // db/base.lst.
        web.lines("snedup/message.inf", {"Новые рецепты!", "Заходите"})
            .lines("snedup/sorry.inf", {"sorry"})
            .lines("snedup/index.db", {"#1", "$pies.txt", "@cat.lst", "#end"})
            .lines("snedup/pies.txt", {"@@@@@-START-@@@@@", "Пирог с вишней", "", "", "#####-LIST-######",
                                       "Вишня", "@@@@@-STOP-@@@@@@"})
            .lines("snedup/cat.lst", {"Выпечка", "\tПирог с вишней"});
        server = std::make_unique<TestServer>(web.path());
        // The catalogue starts with one line, so that appended lines can be told from it. The
        // index file base.ndx is there for the tests that check it is dropped.
        app.shippedSkins()
            .volumeList({"vol1.dat"})
            .lines("db/base.lst", {"Супы"})
            .lines("db/base.ndx", {"x"});
        app.lines("db/savable.inf", {server->base()});
        // The news button opens the first address and the home button the second. The third is
        // ftp, which a click on the picture must not open.
        app.lines("db/pages.inf",
                  {"http://127.0.0.1/news", "http://127.0.0.1/home", "ftp://127.0.0.1/maker"});
    }
    // The restart callback keeps a pointer to this fixture, so the fixture has to outlive the
    // window. The tests declare the fixture first, which makes the window go first at the end of
    // the scope.
    std::unique_ptr<UpdateWindow> window(snedar::app::ProxySettings proxy = {}) {
        UpdateWindow::Deps d{app.path(), platform.platform(), proxy, [this] { ++restarts; }};
        auto w = std::make_unique<UpdateWindow>(d);
        w->setLocalPauseMs(10);
        return w;
    }
    AppFolderBuilder web;
    AppFolderBuilder app;
    // Held by pointer because it can be built only after the web folder has its path. Being
    // declared after that folder, it is destroyed before the folder it serves.
    std::unique_ptr<TestServer> server;
    LivePlatform platform;
    // Counts calls of the callback handed to the window, so pressing the restart button in a test
    // starts no process.
    int restarts = 0;
};

} // namespace

// Qt Test runs each private slot as one test, in the order of declaration. A new test needs its
// slot here as well as its body below.
class UpdateWindowTest : public QObject {
    Q_OBJECT
private slots:
    void serverUpdateWalksEveryPage();
    void probingPicksAndCancels();
    void portThatIsNotANumberSendsNothing();
    void abortDuringADownload();
    void failedUpdateThatChangedNothingEndsWithoutRestart();
    void partialUpdateSaysWhichBlocksAndOffersTheRestart();
    void localFolderSearchAndUpdate();
    void noServerListStillDropsTheIndex();
    void cancelledAtOnceStillDropsTheIndex();
    void restartClosesTheMainWindowFirst();
    void restartEndsTheProgramOnlyWhenTheNewOneStarts();
    void mainWindowUpdateThenRestart();
};

// The whole way without trouble: first page, server page, message, update, restart. The proxy is
// filled in but switched off by the false, so its fields show the values while the requests go
// straight to the test server.
void UpdateWindowTest::serverUpdateWalksEveryPage() {
    Fixture f;
    auto w = f.window({"127.0.0.1", "3128", false});
    QVERIFY(w->FormCreate());
    w->show();
    QCOMPARE(w->windowTitle(), u("Обновление базы данных"));
    // The title bar must offer no close button. Whether a close that comes some other way is
    // accepted depends on the page, which later tests check after an abort and after a completed
    // update.
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(w->currentPage(), w->m_firstPage);
    QVERIFY(w->findChild<QRadioButton*>("RadioInternet")->isChecked());
    save(w.get(), "update1_first");
    QTest::keyClick(w->m_fromInternet, Qt::Key_Return); // Enter goes on, as the page's main button
    QCOMPARE(w->currentPage(), w->m_serverPage);
    QCOMPARE(w->findChild<QLabel*>("TitlePanel")->text(), QString::fromStdString(f.server->base()));
    // The host is shown although the field is disabled: switching the proxy off must not lose its
    // settings.
    QVERIFY(!w->m_proxyHost->isEnabled());
    QCOMPARE(w->m_proxyHost->text(), u("127.0.0.1"));
    save(w.get(), "update2_server");

    QTest::mouseClick(w->findChild<QPushButton*>("ButtonConnect"), Qt::LeftButton);
    QCOMPARE(w->m_message->toPlainText(), u("Новые рецепты!\nЗаходите"));
    // Once the message has come, the row with the continue button takes the place of the connect
    // row. The connect button itself must be enabled again even while its row is hidden.
    QVERIFY(w->m_continueRow->isVisible());
    QVERIFY(!w->m_connectRow->isVisible());
    QVERIFY(w->m_connectButton->isEnabled());
    // Connecting stores the proxy settings as three lines with CRLF ends: host, port and the use
    // flag, here 0 for false.
    QCOMPARE(QString::fromStdString(f.app.read("proxy.inf")), u("127.0.0.1\r\n3128\r\n0\r\n"));
    QCOMPARE(w->StatusPanel[1]->text(), u("Файл получен"));
    save(w.get(), "update3_message");
    QTest::mouseClick(w->m_newsButton, Qt::LeftButton);
    QTest::mouseClick(w->m_homeButton, Qt::LeftButton);
    QTest::mouseClick(w->m_picture, Qt::LeftButton); // not a web address: opens nothing
    // The addresses are recorded in the order of the clicks. Two entries after three clicks show
    // that the ftp one was passed over.
    QCOMPARE(f.platform.opened, (std::vector<std::string>{"http://127.0.0.1/news", "http://127.0.0.1/home"}));

    // The update runs to its end inside this key press, so the checks below need no waiting.
    QTest::keyClick(w->m_message, Qt::Key_Return);
    QCOMPARE(w->currentPage(), w->m_restartPage);
    // The icon property holds the state of a stage as a number. The first three stages must be
    // done, while the fourth still runs because the restart has not been pressed yet.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(w->StageIcon[i]->property("image").toInt(), int(snedar::update::kStageDone));
    QCOMPARE(w->StageIcon[3]->property("image").toInt(), int(snedar::update::kStageRunning));
    QCOMPARE(w->m_progress->value(), w->m_progress->maximum());
    QCOMPARE(w->m_block->text(), u("#1"));
    // The new volume goes after the one already listed, so the existing recipes keep their place.
    QCOMPARE(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "pies.txt"}));
    QCOMPARE(f.app.readLines("db/base.lst"),
             (std::vector<std::string>{"Супы", "Выпечка", "\tПирог с вишней"}));
    save(w.get(), "update5_restart");
    QTest::mouseClick(w->m_restartButton, Qt::LeftButton);
    QCOMPARE(f.restarts, 1);
    QVERIFY(!w->isVisible());
    QVERIFY(f.platform.messages.empty());
}

void UpdateWindowTest::probingPicksAndCancels() {
    Fixture f;
    // One server under three addresses, told apart by the path: one answers late, one at once and
    // one never finishes.
    const std::string slow = f.server->base("/delay/300"), fast = f.server->base(),
                      stall = f.server->base("/stall");
    // The empty line must not become a server: four lines are written here and three rows are
    // expected in the list.
    f.app.lines("db/savable.inf", {slow, "", fast, stall});
    auto w = f.window();
    QVERIFY(w->FormCreate());
    w->show();
    QTest::mouseClick(w->m_firstContinueButton, Qt::LeftButton);
    // One refusal is queued, for the first click. The later click on the same button is confirmed
    // and goes on to the probe.
    f.platform.confirmAnswers = {false};
    QTest::mouseClick(w->m_findServerButton, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->m_serverPage); // Cancel probes nothing
    QCOMPARE(
        f.platform.messageTexts(),
        (std::vector<std::string>{"Для работы этого режима Вы должны находиться\r\nв режиме On-Line. Если "
                                  "соединение с Internet активно\r\nпросто нажмите OK,"}));

    // The tick counter runs while the slow server is asked.
    int ticksSeen = 0;
    QTimer poll;
    // Fires during the click below, because the probe lets events run while it waits for an
    // answer.
    QObject::connect(&poll, &QTimer::timeout, w.get(), [&] {
        // The label shows a number and a unit, and the number grows by 5 with each tick. A reading
        // of 25 gives 5 and is not enough, while 30 gives 6 and passes.
        const int ticks = w->m_ticks->text().section(u(" "), 0, 0).toInt() / 5;
        if (ticks > 5 && ticksSeen <= 5)
            save(w.get(), "update4_probing");
        // Keeps the highest reading, so a counter that starts again for the next server loses
        // nothing. Updating it after the test above also limits the picture to one.
        ticksSeen = std::max(ticksSeen, ticks);
    });
    poll.start(10);
    QTest::mouseClick(w->m_findServerButton, Qt::LeftButton);
    poll.stop();
    QVERIFY2(ticksSeen > 5, qPrintable(QString::number(ticksSeen)));
    QCOMPARE(w->currentPage(), w->m_probePage);
    QCOMPARE(texts(w->m_servers), (QStringList{QString::fromStdString(slow), QString::fromStdString(fast),
                                               QString::fromStdString(stall)}));
    const QStringList times = texts(w->m_times);
    QCOMPARE(times.size(), 3);
    // Times are shown in milliseconds, with their unit.
    QVERIFY2(times[0].endsWith(u(" мс")) && times[1].endsWith(u(" мс")), qPrintable(times.join(',')));
    // Compares the numbers before the unit, so "12 мс" counts as 12. As strings, "9 мс" would sort
    // after "300 мс".
    QVERIFY2(times[1].section(u(" "), 0, 0).toInt() < times[0].section(u(" "), 0, 0).toInt(),
             qPrintable(times.join(',')));
    // The server that never finished gets an empty time, yet it keeps its row so that the two
    // lists stay in step.
    QCOMPARE(times[2], QString());
    // The fastest server is chosen without a click, although it is second in the list.
    QCOMPARE(w->m_title->text(), QString::fromStdString(fast));
    QCOMPARE(w->m_chosenServer->text(), QString::fromStdString(fast));
    QVERIFY(w->m_probeContinueButton->isEnabled());
    QVERIFY(!w->m_slowWarning->isVisible());
    save(w.get(), "update4_probed");
    // The cut-off server can still be picked.
    QTest::mouseClick(w->m_servers->viewport(), Qt::LeftButton, {},
                      w->m_servers->visualItemRect(w->m_servers->item(2)).center());
    QCOMPARE(w->m_title->text(), QString::fromStdString(stall));
    QTest::mouseClick(w->m_probeContinueButton, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->m_serverPage);

    // "Отменить" ends the probe in progress and the rest of the run.
    QTimer cancel;
    // The timer already ticks before the probe page is up, so early calls return and wait for the
    // next one. It is stopped before the click, so that the click is not repeated by events run
    // while the probe ends.
    QObject::connect(&cancel, &QTimer::timeout, w.get(), [&] {
        if (w->currentPage() != w->m_probePage)
            return;
        cancel.stop();
        QTest::mouseClick(w->m_probeCancelButton, Qt::LeftButton);
    });
    cancel.start(10);
    QTest::mouseClick(w->m_findServerButton, Qt::LeftButton);
    cancel.stop();
    QCOMPARE(w->currentPage(), w->m_serverPage);
    // The list was emptied for the new run, and the cancel came while the slow first server was
    // still being asked, so the other two were never added.
    QCOMPARE(w->m_servers->count(), 1);
    QCOMPARE(w->m_title->text(), QString::fromStdString(stall)); // unchanged
}

// The proxy is switched on here, so its port has to be a number before anything can be sent.
void UpdateWindowTest::portThatIsNotANumberSendsNothing() {
    Fixture f;
    auto w = f.window({"127.0.0.1", "80a", true});
    QVERIFY(w->FormCreate());
    w->show();
    QTest::mouseClick(w->m_firstContinueButton, Qt::LeftButton);
    QVERIFY(w->m_proxyHost->isEnabled());
    QTest::mouseClick(w->m_connectButton, Qt::LeftButton);
    QCOMPARE(f.platform.messageTexts(), (std::vector<std::string>{"'80a' не является целым числом"}));
    // The check comes before the first request: the server's log stays empty, and the one message
    // names the offending text.
    QVERIFY(f.server->log().empty());
    // The settings are stored as typed, bad port included, and the last line is 1 because the
    // proxy is in use.
    QCOMPARE(QString::fromStdString(f.app.read("proxy.inf")), u("127.0.0.1\r\n80a\r\n1\r\n"));
    QVERIFY(w->m_connectButton->isEnabled());
    // The port field follows the check box at once, with no need to connect again.
    w->m_useProxy->setChecked(false);
    QVERIFY(!w->m_proxyPort->isEnabled());
}

void UpdateWindowTest::abortDuringADownload() {
    Fixture f;
    // The script asks for one file of 100000 bytes, whose transfer stops halfway, so the download
    // is sure to be in progress when the abort comes.
    f.web.lines("snedup/index.db", {"#1", "$stall_big.txt", "#end"})
        .bytes("snedup/stall_big.txt", std::string(100000, 'x'));
    auto w = f.window();
    QVERIFY(w->FormCreate());
    w->show();
    QTest::mouseClick(w->m_firstContinueButton, Qt::LeftButton);
    QTest::mouseClick(w->m_connectButton, Qt::LeftButton);
    bool progressShown = false;
    int progress = -1, progressMax = 0;
    // Aborts once half the stalled file has come, however long the steps before take.
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, w.get(), [&] {
        // Both conditions are needed: the second stage must be running, and the status must
        // already report received bytes. The stage alone could be running before any of the file
        // has come.
        const bool fetching =
            w->StageIcon[1]->property("image").toInt() == int(snedar::update::kStageRunning) &&
            w->StatusPanel[1]->text().endsWith(u(" принято"));
        // The counter grows only while the state is not reached. After 1000 polls of 10 ms, about
        // ten seconds, the abort is pressed anyway, so the test fails on its checks instead of
        // hanging.
        if (!fetching && ++waited < 1000)
            return;
        poll.stop();
        // The values are taken before the abort, because afterwards another page is current. They
        // are checked outside the lambda, where a failed check ends the test itself.
        progressShown = w->currentPage() == w->m_progressPage;
        // Each step of the bar is 100 wide, so the remainder by 100 is the share of the current
        // file. A reading of 150 leaves 50, in the middle of the 40 to 60 accepted below.
        progress = w->m_progress->value();
        progressMax = w->m_progress->maximum();
        save(w.get(), "update6_progress");
        QTest::mouseClick(w->m_abortButton, Qt::LeftButton);
    });
    poll.start(10);
    QTest::mouseClick(w->m_continueButton, Qt::LeftButton);
    QVERIFY(progressShown);
    // The bar stands within the step of the file, half of which has come.
    QVERIFY2(progress > 0 && progress < progressMax && progress % 100 >= 40 && progress % 100 <= 60,
             qPrintable(QStringLiteral("%1 of %2").arg(progress).arg(progressMax)));
    QVERIFY(!w->m_animation->isRunning());
    // Nothing was written: the window says so and needs no restart.
    QCOMPARE(w->currentPage(), w->m_notDonePage);
    QVERIFY(w->m_notDoneText->text().startsWith(u("Вы прервали обновление.")));
    QVERIFY(w->m_notDoneText->text().contains(u("перезапускать программу не нужно")));
    QVERIFY(!w->m_abortButton->isEnabled());
    // The failure is shown at the second stage, the one that was running when the abort came.
    QCOMPARE(w->StageIcon[1]->property("image").toInt(), int(snedar::update::kStageFailed));
    // Half a file must not be left in db, and upgrade.inf, which lists applied blocks, must not
    // appear when none was applied.
    QVERIFY(!f.app.exists("db/stall_big.txt"));
    QVERIFY(!f.app.exists("db/upgrade.inf"));
    QVERIFY(f.platform.messages.empty()); // the user's own abort needs no box
    save(w.get(), "update8_aborted");
    w->close(); // Alt+F4, the window manager's close
    QVERIFY(!w->isVisible());
    QCOMPARE(f.restarts, 0);
}

// A folder without index.db: the message, then a page saying nothing happened,
// with a way back (to try another folder) and a way out; no restart.
void UpdateWindowTest::failedUpdateThatChangedNothingEndsWithoutRestart() {
    Fixture f;
    // A second folder, holding a file but no script, plays the update to be installed.
    AppFolderBuilder empty;
    empty.lines("readme.txt", {"нет сценария"});
    auto w = f.window();
    QVERIFY(w->FormCreate());
    w->show();
    w->m_fromLocal->setChecked(true);
    QTest::mouseClick(w->m_firstContinueButton, Qt::LeftButton);
    w->m_path->setText(QString::fromStdString(empty.path()));
    // Both files are read before the attempt, so that they can be compared afterwards byte for
    // byte.
    const std::string list = f.app.read("db/base.inf"), catalog = f.app.read("db/base.lst");
    QTest::mouseClick(w->m_localContinueButton, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->m_notDonePage);
    QVERIFY(!w->m_animation->isRunning());
    // The first stage fails, since the script itself is missing; the later stages have nothing to
    // work on.
    QCOMPARE(w->StageIcon[0]->property("image").toInt(), int(snedar::update::kStageFailed));
    QCOMPARE(f.platform.messages.size(), std::size_t(1));
    QVERIFY(w->m_notDoneText->text().contains(u("index.db")));
    QVERIFY(w->m_backButton->isVisible());
    QVERIFY(w->m_closeButton->isVisible());
    QCOMPARE(f.app.read("db/base.inf"), list);
    QCOMPARE(f.app.read("db/base.lst"), catalog);
    save(w.get(), "update9_not_done");

    // Back to the start, and the same update from the server goes through.
    QTest::mouseClick(w->m_backButton, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->m_firstPage);
    // The same window is used again after the failure, so nothing of the failed attempt may stand
    // in the way of the second one.
    w->m_fromInternet->setChecked(true);
    QTest::mouseClick(w->m_firstContinueButton, Qt::LeftButton);
    QTest::mouseClick(w->m_connectButton, Qt::LeftButton);
    QTest::mouseClick(w->m_continueButton, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->m_restartPage);
    QVERIFY(w->m_restartText->text().contains(u("надо перегрузить")));
    w->close(); // a completed update ends by its restart only
    QVERIFY(w->isVisible());
    QTest::mouseClick(w->m_restartButton, Qt::LeftButton);
    QCOMPARE(f.restarts, 1);

    // Escape closes the page too.
    auto w2 = f.window();
    // The second window starts the update from the keyboard, with Return in the path field, and
    // must end on the same page as the button led to.
    QVERIFY(w2->FormCreate());
    w2->show();
    w2->m_fromLocal->setChecked(true);
    QTest::mouseClick(w2->m_firstContinueButton, Qt::LeftButton);
    w2->m_path->setText(QString::fromStdString(empty.path()));
    QTest::keyClick(w2->m_path, Qt::Key_Return);
    QCOMPARE(w2->currentPage(), w2->m_notDonePage);
    QTest::keyClick(w2.get(), Qt::Key_Escape);
    QVERIFY(!w2->isVisible());
    // Still the one restart from the first window: closing this page asks for none.
    QCOMPARE(f.restarts, 1);
}

// Some blocks applied, then a failure: the page says which, and offers the restart.
void UpdateWindowTest::partialUpdateSaysWhichBlocksAndOffersTheRestart() {
    Fixture f;
    // Block #1 can be applied in full. Block #2 asks for gone.inf, which the web folder does not
    // have, so the failure comes after files have already changed.
    f.web.lines("snedup/index.db", {"#1", "$pies.txt", "@cat.lst", "#end", "#2", "^gone.inf", "#end"});
    auto w = f.window();
    QVERIFY(w->FormCreate());
    w->show();
    QTest::mouseClick(w->m_firstContinueButton, Qt::LeftButton);
    QTest::mouseClick(w->m_connectButton, Qt::LeftButton);
    QTest::mouseClick(w->m_continueButton, Qt::LeftButton);
    // Unlike a failure that changed nothing, this one leads to the restart page, because the
    // program still has the old data loaded.
    QCOMPARE(w->currentPage(), w->m_restartPage);
    QVERIFY(!w->m_animation->isRunning());
    // The text must carry three things: that the update is incomplete, which blocks were applied
    // and which file was missing.
    const QString text = w->m_restartText->text();
    QVERIFY2(text.contains(u("Обновление выполнено не полностью.")), qPrintable(text));
    QVERIFY2(text.contains(u("Применены блоки: #1.")), qPrintable(text));
    QVERIFY2(text.contains(u("gone.inf")), qPrintable(text));
    QCOMPARE(f.platform.messages.size(), std::size_t(1));
    // The failed block is not recorded; upgrade.inf holds the completed one alone.
    QCOMPARE(f.app.readLines("db/upgrade.inf"), std::vector<std::string>{"#1"});
    save(w.get(), "update10_partial");
    QTest::mouseClick(w->m_restartButton, Qt::LeftButton);
    QCOMPARE(f.restarts, 1);
}

void UpdateWindowTest::localFolderSearchAndUpdate() {
    Fixture f;
    AppFolderBuilder disk; // stands for the file system searched
    // Two hundred empty folders give the search something to walk through besides the folder that
    // holds the update.
    for (int i = 0; i < 200; ++i)
        std::filesystem::create_directories(disk.path() + "/a/d" + std::to_string(i));
    // The script asks for help.inf and the disk has HELP.INF, and the script's own name is in
    // mixed case too. Both must be found whatever the case of their letters.
    disk.lines("b/upd/Index.db", {"#L", "^help.inf", "#end"}).lines("b/upd/HELP.INF", {"помощь"});
    // A web server's page of that name, whose files are not beside it, is no update.
    disk.lines("a/www/index.db", {"<html>", "$nothere.txt"});
    // Removable media are searched first; the one found there is declined.
    AppFolderBuilder media;
    // This folder is a complete update, so it is really offered, and passing it over is the user's
    // choice rather than the search's.
    media.lines("usb/UPGRADE/index.db", {"#M", "$m.txt", "#end"}).lines("usb/UPGRADE/m.txt", {"m"});
    auto w = f.window();
    QVERIFY(w->FormCreate());
    w->show();
    w->setSearchRoots({{media.path(), true, 5}, {disk.path(), false, -1}});
    w->m_fromLocal->setChecked(true);
    QTest::mouseClick(w->m_firstContinueButton, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->m_localPage);
    save(w.get(), "update7_local");

    // Stopped at once: the field stays as it was.
    w->m_path->setText(u("/нет"));
    // Queued before the click, it runs as soon as the search first lets events through. A check
    // that fails here leaves the lambda before the stop button is pressed.
    QTimer::singleShot(0, w.get(), [&] {
        QVERIFY(w->m_stopSearchButton->isVisible());
        QVERIFY(!w->m_findAutomaticallyButton->isVisible());
        QTest::mouseClick(w->m_stopSearchButton, Qt::LeftButton);
    });
    QTest::mouseClick(w->m_findAutomaticallyButton, Qt::LeftButton);
    QCOMPARE(w->m_path->text(), u("/нет"));
    // The first panel tells how the search ended, the second that it is over. A stopped search and
    // a successful one differ in the first alone.
    QCOMPARE(w->StatusPanel[0]->text(), u("Поиск остановлен"));
    QCOMPARE(w->StatusPanel[1]->text(), u("Поиск окончен"));
    QVERIFY(w->m_findAutomaticallyButton->isVisible());

    // Cleared so that the count below covers this search only.
    f.platform.messages.clear();
    // The answers are used in the order of the offers: no to the removable medium, yes to the
    // disk.
    f.platform.confirmAnswers = {false, true};
    QTest::mouseClick(w->m_findAutomaticallyButton, Qt::LeftButton);
    // Exactly two offers also show that the web server's page in a/www was not offered.
    QCOMPARE(f.platform.messageTexts().size(), std::size_t(2));
    QVERIFY(f.platform.messageTexts()[0].find(media.path() + "/usb/UPGRADE/") != std::string::npos);
    QVERIFY(f.platform.messageTexts()[1].find(disk.path() + "/b/upd/") != std::string::npos);
    f.platform.messages.clear();
    // The path is filled in with its closing slash.
    QCOMPARE(w->m_path->text(), QString::fromStdString(disk.path() + "/b/upd/"));
    QCOMPARE(w->StatusPanel[0]->text(), u("Обновление найдено"));
    QCOMPARE(w->StatusPanel[1]->text(), u("Поиск окончен"));
    QVERIFY(!w->m_stopSearchButton->isVisible());

    QTest::mouseClick(w->m_localBackButton, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->m_firstPage);
    // The choice of a local folder survives the way back, so continuing leads to the local page
    // again.
    QTest::mouseClick(w->m_firstContinueButton, Qt::LeftButton);
    // An empty path says so and starts nothing.
    const QString found = w->m_path->text();
    // Two spaces count as an empty path. The folder found before was kept aside so that it can be
    // put back for the real update.
    w->m_path->setText(u("  "));
    QTest::keyClick(w->m_path, Qt::Key_Return);
    QCOMPARE(w->currentPage(), w->m_localPage);
    QCOMPARE(f.platform.messageTexts().size(), std::size_t(1));
    // A result of 0 means that the message begins with these words.
    QVERIFY(f.platform.messageTexts()[0].find("Не указана папка") == 0);
    f.platform.messages.clear();
    w->m_path->setText(found);
    QTest::keyClick(w->m_path, Qt::Key_Return);
    QCOMPARE(w->currentPage(), w->m_restartPage);
    // The file arrives under the name the script gives it, not under the HELP.INF of the disk.
    QCOMPARE(f.app.readLines("db/help.inf"), std::vector<std::string>{"помощь"});
    QCOMPARE(f.app.readLines("db/upgrade.inf"), std::vector<std::string>{"#L"});
    // An update from a folder must not send a single request.
    QVERIFY(f.server->log().empty());

    // A window closed while it searches stops the search.
    auto w2 = f.window();
    QVERIFY(w2->FormCreate());
    QCOMPARE(w2->m_path->text(), QString::fromStdString(disk.path() + "/b/upd/")); // remembered for the run
    w2->show();
    w2->setSearchRoot(disk.path());
    // The field is cleared so that anything the search wrote into it would show.
    w2->m_path->clear();
    // Closes the window from inside its own search. The click below has to return afterwards, and
    // the update that lies on this disk must not be filled in.
    QTimer::singleShot(0, w2.get(), [&] { w2->done(QDialog::Rejected); });
    w2->m_findAutomaticallyButton->click();
    QVERIFY(!w2->isVisible());
    QCOMPARE(w2->m_path->text(), QString());
}

void UpdateWindowTest::noServerListStillDropsTheIndex() {
    Fixture f;
    // The fixture writes this list for every test, so it is taken away before the window opens.
    std::filesystem::remove(f.app.file("db/savable.inf"));
    UpdateWindow::Deps d{f.app.path(), f.platform.platform(), {}, {}};
    // The window still opens, for an update from a folder; closed at once here.
    bool shown = false;
    // Has to be queued before the window is run, since that call is modal and returns only when
    // the window has been closed.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<UpdateWindow*>(QApplication::activeModalWidget());
        shown = w != nullptr;
        if (w)
            QTest::mouseClick(w->m_firstCancelButton, Qt::LeftButton);
    });
    snedar::ui::runUpdateWindow(nullptr, d);
    // Guards the checks below: without it they could pass although no window had ever appeared.
    QVERIFY(shown);
    QVERIFY(f.platform.messageTexts().empty());
    // The index goes even though the user cancelled on the first page.
    QVERIFY(!f.app.exists("db/base.ndx"));
}

void UpdateWindowTest::cancelledAtOnceStillDropsTheIndex() {
    Fixture f;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<UpdateWindow*>(QApplication::activeModalWidget());
        // Everything is gathered into one flag, as the window no longer exists once the modal call
        // has returned.
        shown = w && w->currentPage() == w->m_firstPage && w->windowTitle() == u("Обновление базы данных");
        if (w)
            QTest::mouseClick(w->m_firstCancelButton, Qt::LeftButton);
    });
    // A proxy is passed in and switched on, so the missing proxy.inf checked below is not for want
    // of settings.
    snedar::ui::runUpdateWindow(nullptr, {f.app.path(), f.platform.platform(), {"h", "1", true}, {}});
    QVERIFY(shown);
    QVERIFY(!f.app.exists("db/base.ndx"));
    QVERIFY(!f.app.exists("proxy.inf")); // written only when a message is asked for
    QVERIFY(f.server->log().empty());
}

void UpdateWindowTest::restartClosesTheMainWindowFirst() {
    AppFolderBuilder dir;
    QWidget main;
    main.show();
    const QString started = QString::fromStdString(dir.file("started"));
    // The program started is touch, which creates the file it is given; the file is the proof that
    // the process ran.
    snedar::ui::restartProgram(&main, "/usr/bin/touch", {started});
    QVERIFY(!main.isVisible());
    // The new process is detached and runs on its own time, so its file is waited for rather than
    // expected at once.
    QTRY_VERIFY(QFile::exists(started));

    // Given a process seam, the new program goes through it and nothing is started here.
    snedar::test::FakePlatform fake;
    const QString second = QString::fromStdString(dir.file("second"));
    main.show();
    snedar::ui::restartProgram(&main, "/usr/bin/touch", {second}, &fake);
    QVERIFY(!main.isVisible());
    QCOMPARE(fake.runs.size(), std::size_t(1));
    // The recorded run is the program, a mark that it was started detached, and then its
    // arguments.
    QCOMPARE(fake.runs[0], std::vector<std::string>({"/usr/bin/touch", "<detached>", second.toStdString()}));
    // Leaves a process started by mistake the time to create its file, without which the next
    // check would prove little.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(second));
}

namespace {
// Ends the program as it closes, as the main window does.
class QuittingWindow : public QWidget {
protected:
    // The quit makes the event loop return 0, which is how the test below tells that the window
    // was really closed.
    void closeEvent(QCloseEvent* e) override {
        QWidget::closeEvent(e);
        QCoreApplication::quit();
    }
};
} // namespace

void UpdateWindowTest::restartEndsTheProgramOnlyWhenTheNewOneStarts() {
    // Run under the program's event loop, which a quit ends with 0 before the
    // second timer can end it with 7.
    auto restartUnderLoop = [](QWidget& main, snedar::test::FakePlatform& fake) {
        // Both timers belong to this object, which is destroyed when the loop has ended. A second
        // timer still waiting then dies with it and cannot end the next run with 7.
        QObject guard;
        QTimer::singleShot(0, &guard, [&] {
            // The same fake records both the start of the program and the messages to the user, so
            // one object shows the whole outcome.
            snedar::ui::restartProgram(&main, "/usr/bin/touch", {}, &fake, &fake);
            QTimer::singleShot(0, &guard, [] { QCoreApplication::exit(7); });
        });
        return QCoreApplication::exec();
    };

    QuittingWindow main;
    main.show();
    snedar::test::FakePlatform failing;
    failing.detachedStartFails = true;
    // A result of 7 means that the loop outlived the restart: the new program did not start, so
    // the old one has to stay.
    QCOMPARE(restartUnderLoop(main, failing), 7);
    QVERIFY(main.isVisible());
    // One attempt and one message: a failed start is reported, not tried again.
    QCOMPARE(failing.runs.size(), std::size_t(1));
    QCOMPARE(failing.messageTexts().size(), std::size_t(1));
    QVERIFY(failing.messageTexts()[0].find("Не удалось перезапустить программу") != std::string::npos);

    snedar::test::FakePlatform starting;
    // The same window serves again, as the failed attempt left it open. This time its closing ends
    // the loop with 0 before the second timer acts.
    QCOMPARE(restartUnderLoop(main, starting), 0);
    QVERIFY(!main.isVisible());
    QVERIFY(starting.messages.empty());
}

// From the main window's update page to the restart, the new recipe in the changed files.
void UpdateWindowTest::mainWindowUpdateThenRestart() {
    Fixture f;
    // The leading space puts the recipe under its section in the catalogue, and its name matches
    // the one in the volume.
    f.app.volume("vol1.dat", {{"Борщ", {"Свёкла."}}}).lines("db/base.lst", {"Супы", " Борщ"});
    // The proxy's port is 1 and its use flag 0. The settings must reach the update window, but the
    // requests must not go through them.
    f.app.lines("proxy.inf", {"127.0.0.1", "1", "0"}).lines("snedar.ini", {"0", "0"});
    f.app.lines("db/links.inf", {"Сайт"}).lines("db/corp.inf", {"Права"}).lines("db/clovar.lst", {"щи"});
    f.app.lines("db/ingr.lst", {"соль"}).lines("db/secret.db", {"####", "Соль", "Солить в конце."});
    // The program is given a pointer to this object, so it is declared first and outlives the
    // program.
    snedar::Platform platform = f.platform.platform();
    snedar::test::ShownProgram program(&platform, f.app.path());
    snedar::app::runProgram(program);
    MainWindow* form = program.mainWindow();
    QVERIFY(f.app.exists("db/base.ndx"));
    UpdatePage& page = form->updatePage();
    int restarts = 0;
    // Takes the place of the real restart: the call is counted and the main window closed, with no
    // process started.
    page.restart = [&] {
        ++restarts;
        form->close();
    };
    bool proxyFilled = false;
    QTimer poll; // acts once the update window is up
    poll.setInterval(5);
    // Clicks through the whole update from inside the modal window. It returns until that window
    // is up, then stops itself so that the walk is made once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* w = qobject_cast<UpdateWindow*>(QApplication::activeModalWidget());
        if (!w)
            return;
        poll.stop();
        QCOMPARE(w->parentWidget(), form);
        proxyFilled = w->m_proxyHost->text() == u("127.0.0.1") && !w->m_useProxy->isChecked();
        QTest::mouseClick(w->m_firstContinueButton, Qt::LeftButton);
        QTest::mouseClick(w->m_connectButton, Qt::LeftButton);
        QTest::mouseClick(w->m_continueButton, Qt::LeftButton);
        QCOMPARE(w->currentPage(), w->m_restartPage);
        QTest::mouseClick(w->m_restartButton, Qt::LeftButton);
    });
    form->m_pages->setCurrentWidget(&page);
    // Checked before the update starts, so that a complaint about the prepared files at startup is
    // not blamed on the update.
    QVERIFY(f.platform.messages.empty());
    poll.start();
    // Blocks until the update window has closed, which is why the poll is started just before it.
    page.m_connectButton->click();
    QVERIFY(proxyFilled);
    QCOMPARE(restarts, 1);
    QVERIFY(!form->isVisible());
    QCOMPARE(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "pies.txt"}));
    // The old lines, the recipe with its leading space among them, stay as they were, and the new
    // section follows them.
    QCOMPARE(f.app.readLines("db/base.lst"),
             (std::vector<std::string>{"Супы", " Борщ", "Выпечка", "\tПирог с вишней"}));
    QVERIFY(f.platform.messages.empty());
}

// Creates the QApplication the widgets need and runs the slots. The moc file has to be included
// below because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(UpdateWindowTest)
#include "UpdateWindowTest.moc"
