// The ratings exchange window: its pages, the server table, the countdowns
// (ticked by hand) and a whole exchange against a real FTP server.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "common/Cp1251.h"
#include "exchange/DecodeField.h"
#include "exchange/FtpTestServer.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "ui/exchange/ExchangeWindow.h"
#include "ui/exchange/FrameButton.h"
#include "ui/exchange/StepIndicator.h"

using snedar::cp1251;
using snedar::StepLook;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

// A ticker without a clock: the test calls fire for each second it wants to pass. The window owns
// the tickers through unique_ptr; the list holds plain pointers, which are valid while the window
// lives.
class HandTicker : public SecondTicker {
public:
    // A ticker adds itself when it is made, so its place in the list is the order in which the
    // window asked for it.
    explicit HandTicker(std::vector<HandTicker*>& all) { all.push_back(this); }
    void start(std::function<void()> tick) override {
        m_tick = std::move(tick);
        m_running = true;
    }
    void stop() override { m_running = false; }
    bool running() const override { return m_running; }
    // After stop a tick has no effect, as with a real timer. The tick may call stop itself: that
    // clears the flag and leaves the running function in place.
    void fire() {
        if (m_running)
            m_tick();
    }

private:
    std::function<void()> m_tick;
    bool m_running = false;
};

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The search goes through nested children and does not ask for visibility, so pages that are not
// in front can be read too.
QStringList labelTexts(QWidget* page) {
    QStringList all;
    for (auto* l : page->findChildren<QLabel*>())
        all << l->text();
    return all;
}

// Lets the window's events run while a step waits, as the program's own pump does.
class QtPump : public snedar::EventPump {
public:
    void processEvents() override { QApplication::processEvents(); }
};

// Holds what one exchange window needs. A test writes its files into app and sets livePump before
// open, because open builds the window and passes the services on at that point.
struct Window {
    AppFolderBuilder app;
    FakePlatform fake;
    std::vector<HandTicker*> tickers; // receive, send
    std::unique_ptr<ExchangeWindow> w;
    QtPump pump;
    bool livePump = false;

    void open() {
        app.shippedSkins();
        ExchangeWindowDeps deps;
        deps.appFolder = app.path();
        deps.platform = fake.platform();
        // Unless a test asks for the live pump, the fake platform's own pump setting stays as it
        // is.
        if (livePump)
            deps.platform.pump = &pump;
        // The factory captures this, so the tickers land in the list of this object, which must
        // stay where it is while the window is in use.
        deps.makeTicker = [this] { return std::make_unique<HandTicker>(tickers); };
        // A fixed time keeps whatever depends on the present day the same in every run.
        deps.now = [] { return std::time_t(1706745600); };
        w = std::make_unique<ExchangeWindow>(std::move(deps));
        w->show();
    }
    template <class T = QWidget> T* find(const char* name) const { return w->findChild<T*>(name); }
    // A real mouse click on a button that must be visible, so a test cannot go forward through a
    // button the user would not see.
    void press(const char* button) {
        auto* b = find<FrameButton>(button);
        QVERIFY2(b && b->isVisible(), button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QString panel(int i) const { return find<QLabel>(i == 0 ? "StatusPanel0" : "StatusPanel1")->text(); }
};

void grab(Window& t, const char* name) {
    const QByteArray dir = qgetenv("SNEDAR_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QApplication::processEvents();
    t.w->grab().save(QString("%1/%2.png").arg(QString(dir), name));
}

} // namespace

class ExchangeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void pagesCarryTheirTextsAndTheServerTableItsColumns() {
        Window t;
        // Five lines describe one server: address, place, comment, user name and encoded password.
        // The ten lines here therefore make two rows.
        t.app.lines("db/server_r.inf", {"ftp.one", "Россия", "первый", "anna", "066067", "ftp.two", "Дом",
                                        "второй", "bob", "067066"});
        t.open();
        QCOMPARE(t.w->windowTitle(), u("Обмен рейтингами"));
        QCOMPARE(t.w->page(), int(ExchangeWindow::kIntro));
        auto* pages = t.find<QStackedWidget>("PageControl1");
        QVERIFY(labelTexts(pages->widget(0))
                    .contains(u("Авторы программы просят внимательно относиться\n"
                                "к оценке блюд, актуально выражать свое мнение.")));
        // Joining the labels turns contains into a search for part of a text; on the list itself,
        // as in the check before, it asks for a whole label.
        QVERIFY(labelTexts(pages->widget(2)).join("|").contains(u("Программа соединится")));
        QVERIFY(labelTexts(pages->widget(3)).contains(u("Автоматический  старт через:")));
        QVERIFY(labelTexts(pages->widget(4)).contains(u("Нет отправляемых данных, или они не доступны !")));
        QVERIFY(
            labelTexts(pages->widget(4)).join("|").contains(u("может формировать  статистику рейтингов.")));
        QCOMPARE(t.find<QLabel>("StatusPanel0")->width(), 300);

        t.press("NextIntro");
        QCOMPARE(t.w->page(), int(ExchangeWindow::kServers));
        auto* grid = t.find<QTableWidget>("StringGrid1");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), u("Имя сервера"));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), u("Комментарий"));
        QCOMPARE(grid->columnWidth(0), 94);
        QCOMPARE(grid->columnWidth(1), 64);
        QCOMPARE(grid->columnWidth(2), 179);
        // The last two columns carry the user name and the password field for the connection and
        // stay hidden from the user.
        QVERIFY(grid->isColumnHidden(3) && grid->isColumnHidden(4));
        // The first server is already chosen when the page appears, so going forward without a
        // click has a row to work with.
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->item(1, 1)->text(), u("Дом"));
        // Hidden cells are checked too: neither text may stand anywhere in the table. A cell
        // without an item passes.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 5; ++c)
                QVERIFY(!grid->item(r, c) ||
                        (grid->item(r, c)->text() != "ab" && grid->item(r, c)->text() != "ba"));
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    }

    void aMissingServerListGivesOneEmptyRowThatCannotConnect() {
        Window t;
        // No server list has been written, so the table has to manage without its file.
        t.open();
        auto* grid = t.find<QTableWidget>("StringGrid1");
        QCOMPARE(grid->rowCount(), 1);
        QVERIFY(grid->item(0, 0)->text().isEmpty());
        // Called directly, without the intro page. The window still moves to the receive page,
        // where the failed connection is shown.
        t.w->StepOne();
        QCOMPARE(t.w->page(), int(ExchangeWindow::kReceive));
        QCOMPARE(t.find<StepIndicator>("StepConnect")->look(), StepLook::Failed);
        // A failure offers the way back and hides the forward box with its countdown; a successful
        // step does the opposite.
        QVERIFY(t.find("BackReceive")->isVisible());
        QVERIFY(!t.find("ReceiveForwardBox")->isVisible());
        t.press("BackReceive");
        QCOMPARE(t.w->page(), int(ExchangeWindow::kServers));
    }

    void aWholeExchangeWithBothCountdownsTickedByHand() {
        // The server starts with one rating file for "Уха": a sum of 9 from 3 votes, then a date.
        // The stream that writes it closes at the end of its statement, so the bytes are on disk
        // before the exchange begins.
        FtpTestServer server;
        { std::ofstream(server.reiting("Уха"), std::ios::binary) << "9\r\n3\r\n01.02.2024\r\n"; }
        Window t;
        // The first server in the list is one that cannot be reached. The exchange succeeds only
        // if the row chosen below is used and not the first.
        t.app.lines("db/server_r.inf", {"127.0.0.1:1", "", "", "x", "", server.address(), "Россия", "тест",
                                        "reader", *snedar::EncodeField("secret")});
        // The user's own mark: a separator, the dish and the 5 that is to be sent.
        t.app.lines("useroz.inf", {"####", "Уха", "5"});
        t.open();
        t.press("NextIntro");
        t.find<QTableWidget>("StringGrid1")->selectRow(1);
        // The whole receive step runs inside this click, so its results can be checked right after
        // it.
        t.press("NextServers");
        QCOMPARE(t.w->page(), int(ExchangeWindow::kReceive));
        for (const char* s : {"StepConnect", "StepSearch", "StepProcess", "StepLoad"})
            QCOMPARE(t.find<StepIndicator>(s)->look(), StepLook::Done);
        QCOMPARE(t.panel(1), u("Будет загружено 1 описаний"));
        // Received files are kept in a folder per server, under the server's address.
        QVERIFY(t.app.exists("server/" + server.address() + "/inbound/Уха"));
        QVERIFY(!t.find("BackReceive")->isVisible());
        QVERIFY(t.find("ReceiveForwardBox")->isVisible());
        QCOMPARE(t.find<QLabel>("ReceiveSeconds")->text(), u("15 сек."));

        HandTicker* receive = t.tickers[0];
        HandTicker* send = t.tickers[1];
        QVERIFY(receive->running());
        // The countdown starts at 15. Fourteen ticks bring it to 1 with the page unchanged, and
        // the fifteenth goes on to the send page.
        for (int i = 0; i < 14; ++i)
            receive->fire();
        QCOMPARE(t.find<QLabel>("ReceiveSeconds")->text(), u("1 сек."));
        QCOMPARE(t.w->page(), int(ExchangeWindow::kReceive));
        receive->fire();
        QVERIFY(!receive->running());
        QCOMPARE(t.w->page(), int(ExchangeWindow::kSend));
        QCOMPARE(t.find<QLabel>("SendSeconds")->text(), u("15 сек."));
        QVERIFY(send->running());
        for (int i = 0; i < 14; ++i)
            send->fire();
        QCOMPARE(t.find<QLabel>("SendSeconds")->text(), u("1 сек."));
        QVERIFY(t.fake.messages.empty());
        // The last tick carries out the sending before it returns, so the steps, the message and
        // the server's file are final here.
        send->fire();
        QVERIFY(!send->running());
        QCOMPARE(t.w->page(), int(ExchangeWindow::kSending));
        for (const char* s : {"StepPrepare", "StepConnect1", "StepSend"})
            QCOMPARE(t.find<StepIndicator>(s)->look(), StepLook::Done);
        QCOMPARE(t.panel(1), u("Будет отправлено 1 элементов"));
        QVERIFY(t.find("ExitSending")->isVisible());
        QCOMPARE(t.fake.messages.size(), size_t(1));
        // rfind with position 0 tests the beginning of the text; what follows the thanks is left
        // open.
        QVERIFY(snedar::toUtf8(t.fake.messages[0].text).rfind("Операции завершены, спасибо !", 0) == 0);
        std::ifstream f(server.reiting("Уха"), std::ios::binary);
        std::string total((std::istreambuf_iterator<char>(f)), {});
        // The mark 5 is added to the sum and counts as one vote: 9 + 5 = 14 and 3 + 1 = 4. Six
        // characters cover both numbers and leave out the date line after them.
        QCOMPARE(QString::fromStdString(total.substr(0, 6)), QString("14\r\n4\r"));
        t.press("ExitSending");
        QVERIFY(!t.w->isVisible());
    }

    void pressingForwardStartsTheSendCountdownAndNothingToSendHasItsPage() {
        FtpTestServer server;
        Window t;
        // There are no ratings on this server and no marks of the user's, so both directions come
        // up empty.
        t.app.lines("db/server_r.inf", {server.address(), "", "", "reader", *snedar::EncodeField("secret")});
        t.open();
        t.press("NextIntro");
        t.press("NextServers");
        QCOMPARE(t.panel(1), u("Нет данных !"));
        t.press("NextReceive");
        // Going forward by hand must stop the receive countdown, which would otherwise run out
        // later and change the page again.
        QVERIFY(!t.tickers[0]->running());
        QCOMPARE(t.w->page(), int(ExchangeWindow::kSend));
        QVERIFY(t.tickers[1]->running());
        t.press("NextSend");
        QVERIFY(!t.tickers[1]->running());
        QCOMPARE(t.w->page(), int(ExchangeWindow::kNothing));
        const auto commands = server.commands();
        // The one login belongs to the receive step. With nothing to send, the window must not
        // connect a second time.
        QCOMPARE(std::count(commands.begin(), commands.end(), std::string("USER reader")), 1);
    }

    // A copy of what is sent that cannot be written (a folder in its place):
    // nothing goes to the server, the box names the file, the step is red.
    void aCopyThatCannotBeWrittenSendsNothingAndDrawsTheStepRed() {
        FtpTestServer server;
        { std::ofstream(server.reiting("Уха"), std::ios::binary) << "9\r\n3\r\n01.02.2024\r\n"; }
        Window t;
        t.app.lines("db/server_r.inf", {server.address(), "", "", "reader", *snedar::EncodeField("secret")});
        t.app.lines("useroz.inf", {"####", "Уха", "5"});
        // The folder takes the name the copy should have. The inner folder x keeps it from being
        // empty, so it cannot be cleared away by a plain remove.
        std::filesystem::create_directories(t.app.path() + "/server/" + server.address() + "/oldbound/Уха/x");
        t.open();
        t.press("NextIntro");
        t.press("NextServers");
        t.press("NextReceive");
        t.press("NextSend");
        QCOMPARE(t.w->page(), int(ExchangeWindow::kSending));
        QCOMPARE(t.find<StepIndicator>("StepSend")->look(), StepLook::Failed);
        // The box about the file comes first and is the one examined; a second message follows it.
        QCOMPARE(t.fake.messages.size(), size_t(2));
        const std::string box = snedar::toUtf8(t.fake.messages[0].text);
        QVERIFY2(box.rfind("Не удается записать файл ", 0) == 0 &&
                     box.find("/oldbound/Уха") != std::string::npos,
                 box.c_str());
        std::ifstream f(server.reiting("Уха"), std::ios::binary);
        std::string total((std::istreambuf_iterator<char>(f)), {});
        // The sum and the votes are as before, which shows that the mark did not reach the server
        // without its local copy.
        QCOMPARE(QString::fromStdString(total.substr(0, 6)), QString("9\r\n3\r\n"));
    }

    // Files that did not arrive, ratings that were not sent: the step is red
    // and says how many of how many went.
    void aStepShortOfFilesIsRedAndCountsThem() {
        // The server refuses to hand out "Борщ", which accounts for one of the two missing files.
        FtpTestServer server(FtpServerOptions{.denyRetr = {"Борщ"}});
        auto put = [&](const char* name, const char* bytes) {
            std::ofstream(server.reiting(name), std::ios::binary) << bytes;
        };
        put("Борщ", "7\r\n2\r\n01.02.2024\r\n");
        put("Уха", "9\r\n3\r\n01.02.2024\r\n");
        // This file can be fetched but holds no rating, so it counts as not received. Of the
        // three, "Уха" alone arrives.
        put("Щи", "<html>\r\n");
        Window t;
        t.app.lines("db/server_r.inf",
                    {server.address(), "Россия", "друзья", "reader", *snedar::EncodeField("secret")});
        // Two marks wait to be sent. The one for "Борщ" fails along with the refused download,
        // which leaves 1 of 2.
        t.app.lines("useroz.inf", {"####", "Борщ", "5", "####", "Уха", "4"});
        t.open();
        t.press("NextIntro");
        t.press("NextServers");
        auto* load = t.find<StepIndicator>("StepLoad");
        QCOMPARE(load->look(), StepLook::Failed);
        QCOMPARE(load->text(), u("Загрузка данных\nполучено 1 из 3"));
        // The search did find all three files, so it stays done; the shortfall belongs to the load
        // step alone.
        QCOMPARE(t.find<StepIndicator>("StepSearch")->look(), StepLook::Done);
        QCOMPARE(t.panel(1), u("Получено 1 из 3 описаний, не получено: 2"));
        grab(t, "exchange-receive-red");

        // An incomplete load does not block the exchange: the forward button is there, and the
        // marks that can be sent still go.
        t.press("NextReceive");
        t.press("NextSend");
        auto* send = t.find<StepIndicator>("StepSend");
        QCOMPARE(send->look(), StepLook::Failed);
        QCOMPARE(send->text(), u("Отправка данных\nотправлено 1 из 2"));
        QCOMPARE(t.panel(1), u("Отправлено 1 из 2 элементов"));
        grab(t, "exchange-send-red");
        std::ifstream f(server.reiting("Борщ"), std::ios::binary);
        std::string total((std::istreambuf_iterator<char>(f)), {});
        // Compared in full: a rating that could not be read from the server must not be
        // overwritten there, not even its date.
        QCOMPARE(QString::fromStdString(total), QString("7\r\n2\r\n01.02.2024\r\n"));
    }

    void closingTheWindowWhileAServerKeepsSilentEndsTheStepAndCloses() {
        FtpTestServer server(FtpServerOptions{.silent = true});
        Window t;
        t.app.lines("db/server_r.inf", {server.address(), "", "", "reader", ""});
        // Must be set before open. StepOne waits inside the call, and without a live pump the
        // timer below would not fire during that wait.
        t.livePump = true;
        t.open();
        QElapsedTimer clock;
        clock.start();
        // The timer is set before the blocking call. Giving the window as its context drops the
        // timer if the window goes first.
        QTimer::singleShot(300, t.w.get(), [&] { t.w->close(); });
        t.w->StepOne();
        QVERIFY(!t.w->isVisible());
        // The close comes after 300 ms, so a limit of 4000 leaves room for a slow machine and
        // still lies below the time-out.
        QVERIFY2(clock.elapsed() < 4000, "the 5 s time-out was not waited out");
        // A step that ends because the window was closed must not start the countdown to the next
        // one.
        QVERIFY(!t.tickers[0]->running());
    }

    void grabsEveryPageWhenAsked() {
        const QByteArray dir = qgetenv("SNEDAR_GRAB_DIR");
        // Without the variable the test is reported as skipped, not as passed.
        if (dir.isEmpty())
            QSKIP("set SNEDAR_GRAB_DIR to look at the pages");
        Window t;
        t.app.lines("db/server_r.inf", {"127.0.0.1:1", "Россия", "Общий сервер", "anon", "", "127.0.0.1:2121",
                                        "Дом", "Сервер друзей", "me", ""});
        t.open();
        t.w->StepOne(); // no such server: the receive page as a failure leaves it
        auto* pages = t.find<QStackedWidget>("PageControl1");
        for (int i = 0; i < pages->count(); ++i) {
            // Pages are switched directly in the stack, so even those that this failed exchange
            // would not lead to get a picture. The files are numbered from 1.
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            t.w->grab().save(QString("%1/exchange-page%2.png").arg(QString(dir)).arg(i + 1));
        }
    }
};

QTEST_MAIN(ExchangeWindowTest)
#include "ExchangeWindowTest.moc"
