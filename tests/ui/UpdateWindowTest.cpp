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
#include "ui/update/TConnectf.h"
#include "update/UpdateSession.h"
#include "update/UpdateTestKit.h"

using namespace snedar::test;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

void save(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("SNEDAR_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Messages recorded, but the window's own events really run while it waits.
class LivePlatform : public FakePlatform {
public:
    void processEvents() override {
        ++pumped;
        QApplication::processEvents();
    }
};

QStringList texts(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// An application folder and a web space for it.
struct Fixture {
    Fixture() {
        web.lines("snedup/message.inf", {"Новые рецепты!", "Заходите"})
            .lines("snedup/sorry.inf", {"sorry"})
            .lines("snedup/index.db", {"#1", "$pies.txt", "@cat.lst", "#end"})
            .lines("snedup/pies.txt", {"@@@@@-START-@@@@@", "Пирог с вишней", "", "", "#####-LIST-######",
                                       "Вишня", "@@@@@-STOP-@@@@@@"})
            .lines("snedup/cat.lst", {"Выпечка", "\tПирог с вишней"});
        server = std::make_unique<TestServer>(web.path());
        app.shippedSkins()
            .volumeList({"vol1.dat"})
            .lines("db/base.lst", {"Супы"})
            .lines("db/base.ndx", {"x"});
        app.lines("db/savable.inf", {server->base()});
        app.lines("db/pages.inf",
                  {"http://127.0.0.1/news", "http://127.0.0.1/home", "ftp://127.0.0.1/maker"});
    }
    std::unique_ptr<TConnectf> window(snedar::app::ProxySettings proxy = {}) {
        TConnectf::Deps d{app.path(), platform.platform(), proxy, [this] { ++restarts; }};
        auto w = std::make_unique<TConnectf>(d);
        w->setLocalPauseMs(10);
        return w;
    }
    AppFolderBuilder web;
    AppFolderBuilder app;
    std::unique_ptr<TestServer> server;
    LivePlatform platform;
    int restarts = 0;
};

} // namespace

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

void UpdateWindowTest::serverUpdateWalksEveryPage() {
    Fixture f;
    auto w = f.window({"127.0.0.1", "3128", false});
    QVERIFY(w->FormCreate());
    w->show();
    QCOMPARE(w->windowTitle(), u("Обновление базы данных"));
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(w->currentPage(), w->FirstPage);
    QVERIFY(w->findChild<QRadioButton*>("RadioInternet")->isChecked());
    save(w.get(), "update1_first");
    QTest::keyClick(w->RadioInternet, Qt::Key_Return); // Enter goes on, as the page's main button
    QCOMPARE(w->currentPage(), w->ServerPage);
    QCOMPARE(w->findChild<QLabel*>("TitlePanel")->text(), QString::fromStdString(f.server->base()));
    QVERIFY(!w->ProxyHost->isEnabled());
    QCOMPARE(w->ProxyHost->text(), u("127.0.0.1"));
    save(w.get(), "update2_server");

    QTest::mouseClick(w->findChild<QPushButton*>("ButtonConnect"), Qt::LeftButton);
    QCOMPARE(w->MessageView->toPlainText(), u("Новые рецепты!\nЗаходите"));
    QVERIFY(w->ContinueRow->isVisible());
    QVERIFY(!w->ConnectRow->isVisible());
    QVERIFY(w->ButtonConnect->isEnabled());
    QCOMPARE(QString::fromStdString(f.app.read("proxy.inf")), u("127.0.0.1\r\n3128\r\n0\r\n"));
    QCOMPARE(w->StatusPanel[1]->text(), u("Файл получен"));
    save(w.get(), "update3_message");
    QTest::mouseClick(w->ButtonNews, Qt::LeftButton);
    QTest::mouseClick(w->ButtonHome, Qt::LeftButton);
    QTest::mouseClick(w->Image5, Qt::LeftButton); // not a web address: opens nothing
    QCOMPARE(f.platform.opened, (std::vector<std::string>{"http://127.0.0.1/news", "http://127.0.0.1/home"}));

    QTest::keyClick(w->MessageView, Qt::Key_Return);
    QCOMPARE(w->currentPage(), w->RestartPage);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(w->StageIcon[i]->property("image").toInt(), int(snedar::update::kStageDone));
    QCOMPARE(w->StageIcon[3]->property("image").toInt(), int(snedar::update::kStageRunning));
    QCOMPARE(w->ProgressBar1->value(), w->ProgressBar1->maximum());
    QCOMPARE(w->BlockPanel->text(), u("#1"));
    QCOMPARE(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "pies.txt"}));
    QCOMPARE(f.app.readLines("db/base.lst"),
             (std::vector<std::string>{"Супы", "Выпечка", "\tПирог с вишней"}));
    save(w.get(), "update5_restart");
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QCOMPARE(f.restarts, 1);
    QVERIFY(!w->isVisible());
    QVERIFY(f.platform.messages.empty());
}

void UpdateWindowTest::probingPicksAndCancels() {
    Fixture f;
    const std::string slow = f.server->base("/delay/300"), fast = f.server->base(),
                      stall = f.server->base("/stall");
    f.app.lines("db/savable.inf", {slow, "", fast, stall});
    auto w = f.window();
    QVERIFY(w->FormCreate());
    w->show();
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    f.platform.confirmAnswers = {false};
    QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->ServerPage); // Cancel probes nothing
    QCOMPARE(
        f.platform.messageTexts(),
        (std::vector<std::string>{"Для работы этого режима Вы должны находиться\r\nв режиме On-Line. Если "
                                  "соединение с Internet активно\r\nпросто нажмите OK,"}));

    // The tick counter runs while the slow server is asked.
    int ticksSeen = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, w.get(), [&] {
        const int ticks = w->TickPanel->text().section(u(" "), 0, 0).toInt() / 5;
        if (ticks > 5 && ticksSeen <= 5)
            save(w.get(), "update4_probing");
        ticksSeen = std::max(ticksSeen, ticks);
    });
    poll.start(10);
    QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
    poll.stop();
    QVERIFY2(ticksSeen > 5, qPrintable(QString::number(ticksSeen)));
    QCOMPARE(w->currentPage(), w->ProbePage);
    QCOMPARE(texts(w->LB), (QStringList{QString::fromStdString(slow), QString::fromStdString(fast),
                                        QString::fromStdString(stall)}));
    const QStringList times = texts(w->TimeList);
    QCOMPARE(times.size(), 3);
    // Times are shown in milliseconds, with their unit.
    QVERIFY2(times[0].endsWith(u(" мс")) && times[1].endsWith(u(" мс")), qPrintable(times.join(',')));
    QVERIFY2(times[1].section(u(" "), 0, 0).toInt() < times[0].section(u(" "), 0, 0).toInt(),
             qPrintable(times.join(',')));
    QCOMPARE(times[2], QString());
    QCOMPARE(w->TitlePanel->text(), QString::fromStdString(fast));
    QCOMPARE(w->ChosenServer->text(), QString::fromStdString(fast));
    QVERIFY(w->SButton3->isEnabled());
    QVERIFY(!w->SlowWarning->isVisible());
    save(w.get(), "update4_probed");
    // The cut-off server can still be picked.
    QTest::mouseClick(w->LB->viewport(), Qt::LeftButton, {}, w->LB->visualItemRect(w->LB->item(2)).center());
    QCOMPARE(w->TitlePanel->text(), QString::fromStdString(stall));
    QTest::mouseClick(w->SButton3, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->ServerPage);

    // "Отменить" ends the probe in progress and the rest of the run.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, w.get(), [&] {
        if (w->currentPage() != w->ProbePage)
            return;
        cancel.stop();
        QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    });
    cancel.start(10);
    QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
    cancel.stop();
    QCOMPARE(w->currentPage(), w->ServerPage);
    QCOMPARE(w->LB->count(), 1);
    QCOMPARE(w->TitlePanel->text(), QString::fromStdString(stall)); // unchanged
}

void UpdateWindowTest::portThatIsNotANumberSendsNothing() {
    Fixture f;
    auto w = f.window({"127.0.0.1", "80a", true});
    QVERIFY(w->FormCreate());
    w->show();
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    QVERIFY(w->ProxyHost->isEnabled());
    QTest::mouseClick(w->ButtonConnect, Qt::LeftButton);
    QCOMPARE(f.platform.messageTexts(), (std::vector<std::string>{"'80a' не является целым числом"}));
    QVERIFY(f.server->log().empty());
    QCOMPARE(QString::fromStdString(f.app.read("proxy.inf")), u("127.0.0.1\r\n80a\r\n1\r\n"));
    QVERIFY(w->ButtonConnect->isEnabled());
    w->CheckBox1->setChecked(false);
    QVERIFY(!w->ProxyPort->isEnabled());
}

void UpdateWindowTest::abortDuringADownload() {
    Fixture f;
    f.web.lines("snedup/index.db", {"#1", "$stall_big.txt", "#end"})
        .bytes("snedup/stall_big.txt", std::string(100000, 'x'));
    auto w = f.window();
    QVERIFY(w->FormCreate());
    w->show();
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    QTest::mouseClick(w->ButtonConnect, Qt::LeftButton);
    bool progressShown = false;
    int progress = -1, progressMax = 0;
    // Aborts once half the stalled file has come, however long the steps before take.
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, w.get(), [&] {
        const bool fetching =
            w->StageIcon[1]->property("image").toInt() == int(snedar::update::kStageRunning) &&
            w->StatusPanel[1]->text().endsWith(u(" принято"));
        if (!fetching && ++waited < 1000)
            return;
        poll.stop();
        progressShown = w->currentPage() == w->ProgressPage;
        progress = w->ProgressBar1->value();
        progressMax = w->ProgressBar1->maximum();
        save(w.get(), "update6_progress");
        QTest::mouseClick(w->Abortconnect, Qt::LeftButton);
    });
    poll.start(10);
    QTest::mouseClick(w->EndConButton, Qt::LeftButton);
    QVERIFY(progressShown);
    // The bar stands within the step of the file, half of which has come.
    QVERIFY2(progress > 0 && progress < progressMax && progress % 100 >= 40 && progress % 100 <= 60,
             qPrintable(QStringLiteral("%1 of %2").arg(progress).arg(progressMax)));
    QVERIFY(!w->Animate1->isRunning());
    // Nothing was written: the window says so and needs no restart.
    QCOMPARE(w->currentPage(), w->NotDonePage);
    QVERIFY(w->NotDoneText->text().startsWith(u("Вы прервали обновление.")));
    QVERIFY(w->NotDoneText->text().contains(u("перезапускать программу не нужно")));
    QVERIFY(!w->Abortconnect->isEnabled());
    QCOMPARE(w->StageIcon[1]->property("image").toInt(), int(snedar::update::kStageFailed));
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
    AppFolderBuilder empty;
    empty.lines("readme.txt", {"нет сценария"});
    auto w = f.window();
    QVERIFY(w->FormCreate());
    w->show();
    w->RadioLocal->setChecked(true);
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    w->PathEdit->setText(QString::fromStdString(empty.path()));
    const std::string list = f.app.read("db/base.inf"), catalog = f.app.read("db/base.lst");
    QTest::mouseClick(w->BitBtn4, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->NotDonePage);
    QVERIFY(!w->Animate1->isRunning());
    QCOMPARE(w->StageIcon[0]->property("image").toInt(), int(snedar::update::kStageFailed));
    QCOMPARE(f.platform.messages.size(), std::size_t(1));
    QVERIFY(w->NotDoneText->text().contains(u("index.db")));
    QVERIFY(w->BackButton->isVisible());
    QVERIFY(w->CloseButton->isVisible());
    QCOMPARE(f.app.read("db/base.inf"), list);
    QCOMPARE(f.app.read("db/base.lst"), catalog);
    save(w.get(), "update9_not_done");

    // Back to the start, and the same update from the server goes through.
    QTest::mouseClick(w->BackButton, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->FirstPage);
    w->RadioInternet->setChecked(true);
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    QTest::mouseClick(w->ButtonConnect, Qt::LeftButton);
    QTest::mouseClick(w->EndConButton, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->RestartPage);
    QVERIFY(w->RestartText->text().contains(u("надо перегрузить")));
    w->close(); // a completed update ends by its restart only
    QVERIFY(w->isVisible());
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QCOMPARE(f.restarts, 1);

    // Escape closes the page too.
    auto w2 = f.window();
    QVERIFY(w2->FormCreate());
    w2->show();
    w2->RadioLocal->setChecked(true);
    QTest::mouseClick(w2->BitBtn3, Qt::LeftButton);
    w2->PathEdit->setText(QString::fromStdString(empty.path()));
    QTest::keyClick(w2->PathEdit, Qt::Key_Return);
    QCOMPARE(w2->currentPage(), w2->NotDonePage);
    QTest::keyClick(w2.get(), Qt::Key_Escape);
    QVERIFY(!w2->isVisible());
    QCOMPARE(f.restarts, 1);
}

// Some blocks applied, then a failure: the page says which, and offers the restart.
void UpdateWindowTest::partialUpdateSaysWhichBlocksAndOffersTheRestart() {
    Fixture f;
    f.web.lines("snedup/index.db", {"#1", "$pies.txt", "@cat.lst", "#end", "#2", "^gone.inf", "#end"});
    auto w = f.window();
    QVERIFY(w->FormCreate());
    w->show();
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    QTest::mouseClick(w->ButtonConnect, Qt::LeftButton);
    QTest::mouseClick(w->EndConButton, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->RestartPage);
    QVERIFY(!w->Animate1->isRunning());
    const QString text = w->RestartText->text();
    QVERIFY2(text.contains(u("Обновление выполнено не полностью.")), qPrintable(text));
    QVERIFY2(text.contains(u("Применены блоки: #1.")), qPrintable(text));
    QVERIFY2(text.contains(u("gone.inf")), qPrintable(text));
    QCOMPARE(f.platform.messages.size(), std::size_t(1));
    QCOMPARE(f.app.readLines("db/upgrade.inf"), std::vector<std::string>{"#1"});
    save(w.get(), "update10_partial");
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QCOMPARE(f.restarts, 1);
}

void UpdateWindowTest::localFolderSearchAndUpdate() {
    Fixture f;
    AppFolderBuilder disk; // stands for the file system searched
    for (int i = 0; i < 200; ++i)
        std::filesystem::create_directories(disk.path() + "/a/d" + std::to_string(i));
    disk.lines("b/upd/Index.db", {"#L", "^help.inf", "#end"}).lines("b/upd/HELP.INF", {"помощь"});
    // A web server's page of that name, whose files are not beside it, is no update.
    disk.lines("a/www/index.db", {"<html>", "$nothere.txt"});
    // Removable media are searched first; the one found there is declined.
    AppFolderBuilder media;
    media.lines("usb/UPGRADE/index.db", {"#M", "$m.txt", "#end"}).lines("usb/UPGRADE/m.txt", {"m"});
    auto w = f.window();
    QVERIFY(w->FormCreate());
    w->show();
    w->setSearchRoots({{media.path(), true, 5}, {disk.path(), false, -1}});
    w->RadioLocal->setChecked(true);
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->LocalPage);
    save(w.get(), "update7_local");

    // Stopped at once: the field stays as it was.
    w->PathEdit->setText(u("/нет"));
    QTimer::singleShot(0, w.get(), [&] {
        QVERIFY(w->Button2->isVisible());
        QVERIFY(!w->FindAuto->isVisible());
        QTest::mouseClick(w->Button2, Qt::LeftButton);
    });
    QTest::mouseClick(w->FindAuto, Qt::LeftButton);
    QCOMPARE(w->PathEdit->text(), u("/нет"));
    QCOMPARE(w->StatusPanel[0]->text(), u("Поиск остановлен"));
    QCOMPARE(w->StatusPanel[1]->text(), u("Поиск окончен"));
    QVERIFY(w->FindAuto->isVisible());

    f.platform.messages.clear();
    f.platform.confirmAnswers = {false, true};
    QTest::mouseClick(w->FindAuto, Qt::LeftButton);
    QCOMPARE(f.platform.messageTexts().size(), std::size_t(2));
    QVERIFY(f.platform.messageTexts()[0].find(media.path() + "/usb/UPGRADE/") != std::string::npos);
    QVERIFY(f.platform.messageTexts()[1].find(disk.path() + "/b/upd/") != std::string::npos);
    f.platform.messages.clear();
    QCOMPARE(w->PathEdit->text(), QString::fromStdString(disk.path() + "/b/upd/"));
    QCOMPARE(w->StatusPanel[0]->text(), u("Обновление найдено"));
    QCOMPARE(w->StatusPanel[1]->text(), u("Поиск окончен"));
    QVERIFY(!w->Button2->isVisible());

    QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
    QCOMPARE(w->currentPage(), w->FirstPage);
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
    // An empty path says so and starts nothing.
    const QString found = w->PathEdit->text();
    w->PathEdit->setText(u("  "));
    QTest::keyClick(w->PathEdit, Qt::Key_Return);
    QCOMPARE(w->currentPage(), w->LocalPage);
    QCOMPARE(f.platform.messageTexts().size(), std::size_t(1));
    QVERIFY(f.platform.messageTexts()[0].find("Не указана папка") == 0);
    f.platform.messages.clear();
    w->PathEdit->setText(found);
    QTest::keyClick(w->PathEdit, Qt::Key_Return);
    QCOMPARE(w->currentPage(), w->RestartPage);
    QCOMPARE(f.app.readLines("db/help.inf"), std::vector<std::string>{"помощь"});
    QCOMPARE(f.app.readLines("db/upgrade.inf"), std::vector<std::string>{"#L"});
    QVERIFY(f.server->log().empty());

    // A window closed while it searches stops the search.
    auto w2 = f.window();
    QVERIFY(w2->FormCreate());
    QCOMPARE(w2->PathEdit->text(), QString::fromStdString(disk.path() + "/b/upd/")); // remembered for the run
    w2->show();
    w2->setSearchRoot(disk.path());
    w2->PathEdit->clear();
    QTimer::singleShot(0, w2.get(), [&] { w2->done(QDialog::Rejected); });
    w2->FindAuto->click();
    QVERIFY(!w2->isVisible());
    QCOMPARE(w2->PathEdit->text(), QString());
}

void UpdateWindowTest::noServerListStillDropsTheIndex() {
    Fixture f;
    std::filesystem::remove(f.app.file("db/savable.inf"));
    TConnectf::Deps d{f.app.path(), f.platform.platform(), {}, {}};
    // The window still opens, for an update from a folder; closed at once here.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TConnectf*>(QApplication::activeModalWidget());
        shown = w != nullptr;
        if (w)
            QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    });
    snedar::ui::runUpdateWindow(nullptr, d);
    QVERIFY(shown);
    QVERIFY(f.platform.messageTexts().empty());
    QVERIFY(!f.app.exists("db/base.ndx"));
}

void UpdateWindowTest::cancelledAtOnceStillDropsTheIndex() {
    Fixture f;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TConnectf*>(QApplication::activeModalWidget());
        shown = w && w->currentPage() == w->FirstPage && w->windowTitle() == u("Обновление базы данных");
        if (w)
            QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    });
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
    snedar::ui::restartProgram(&main, "/usr/bin/touch", {started});
    QVERIFY(!main.isVisible());
    QTRY_VERIFY(QFile::exists(started));

    // Given a process seam, the new program goes through it and nothing is started here.
    snedar::test::FakePlatform fake;
    const QString second = QString::fromStdString(dir.file("second"));
    main.show();
    snedar::ui::restartProgram(&main, "/usr/bin/touch", {second}, &fake);
    QVERIFY(!main.isVisible());
    QCOMPARE(fake.runs.size(), std::size_t(1));
    QCOMPARE(fake.runs[0], std::vector<std::string>({"/usr/bin/touch", "<detached>", second.toStdString()}));
    QTest::qWait(200);
    QVERIFY(!QFile::exists(second));
}

namespace {
// Ends the program as it closes, as the main window does.
class QuittingWindow : public QWidget {
protected:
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
        QObject guard;
        QTimer::singleShot(0, &guard, [&] {
            snedar::ui::restartProgram(&main, "/usr/bin/touch", {}, &fake, &fake);
            QTimer::singleShot(0, &guard, [] { QCoreApplication::exit(7); });
        });
        return QCoreApplication::exec();
    };

    QuittingWindow main;
    main.show();
    snedar::test::FakePlatform failing;
    failing.detachedStartFails = true;
    QCOMPARE(restartUnderLoop(main, failing), 7);
    QVERIFY(main.isVisible());
    QCOMPARE(failing.runs.size(), std::size_t(1));
    QCOMPARE(failing.messageTexts().size(), std::size_t(1));
    QVERIFY(failing.messageTexts()[0].find("Не удалось перезапустить программу") != std::string::npos);

    snedar::test::FakePlatform starting;
    QCOMPARE(restartUnderLoop(main, starting), 0);
    QVERIFY(!main.isVisible());
    QVERIFY(starting.messages.empty());
}

// From the main window's update page to the restart, the new recipe in the changed files.
void UpdateWindowTest::mainWindowUpdateThenRestart() {
    Fixture f;
    f.app.volume("vol1.dat", {{"Борщ", {"Свёкла."}}}).lines("db/base.lst", {"Супы", " Борщ"});
    f.app.lines("proxy.inf", {"127.0.0.1", "1", "0"}).lines("snedar.ini", {"0", "0"});
    f.app.lines("db/links.inf", {"Сайт"}).lines("db/corp.inf", {"Права"}).lines("db/clovar.lst", {"щи"});
    f.app.lines("db/ingr.lst", {"соль"}).lines("db/secret.db", {"####", "Соль", "Солить в конце."});
    snedar::Platform platform = f.platform.platform();
    snedar::test::ShownProgram program(&platform, f.app.path());
    snedar::app::runProgram(program);
    TForm1* form = program.mainWindow();
    QVERIFY(f.app.exists("db/base.ndx"));
    UpdatePage& page = form->updatePage();
    int restarts = 0;
    page.restart = [&] {
        ++restarts;
        form->close();
    };
    bool proxyFilled = false;
    QTimer poll; // acts once the update window is up
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* w = qobject_cast<TConnectf*>(QApplication::activeModalWidget());
        if (!w)
            return;
        poll.stop();
        QCOMPARE(w->parentWidget(), form);
        proxyFilled = w->ProxyHost->text() == u("127.0.0.1") && !w->CheckBox1->isChecked();
        QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
        QTest::mouseClick(w->ButtonConnect, Qt::LeftButton);
        QTest::mouseClick(w->EndConButton, Qt::LeftButton);
        QCOMPARE(w->currentPage(), w->RestartPage);
        QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    });
    form->PageControl1->setCurrentWidget(&page);
    QVERIFY(f.platform.messages.empty());
    poll.start();
    page.ButtonConnect->click();
    QVERIFY(proxyFilled);
    QCOMPARE(restarts, 1);
    QVERIFY(!form->isVisible());
    QCOMPARE(f.app.readLines("db/base.inf"), (std::vector<std::string>{"vol1.dat", "pies.txt"}));
    QCOMPARE(f.app.readLines("db/base.lst"),
             (std::vector<std::string>{"Супы", " Борщ", "Выпечка", "\tПирог с вишней"}));
    QVERIFY(f.platform.messages.empty());
}

QTEST_MAIN(UpdateWindowTest)
#include "UpdateWindowTest.moc"
