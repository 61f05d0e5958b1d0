// Setting servers up: the group of "Настройки" that edits the two server
// lists, the update and exchange windows with no server set up, and a
// published update served by nginx and taken through the update window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/Cp1251.h"
#include "exchange/DecodeField.h"
#include "exchange/ServerList.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePageContext.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/exchange/ExchangeWindow.h"
#include "ui/exchange/FrameButton.h"
#include "ui/pages/ServerDialog.h"
#include "ui/pages/ServerListDialog.h"
#include "ui/pages/SettingsPage.h"
#include "ui/update/UpdateWindow.h"
#include "update/Publish.h"
#include "update/UpdateFiles.h"

using namespace snedar::test;

namespace {

namespace fs = std::filesystem;

// Without SNEDAR_SCREENSHOTS set this is a no-op, so tests may call it freely in the middle of
// their steps.
void save(QWidget* w, const char* name) {
    const QString dir = qEnvironmentVariable("SNEDAR_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + "/" + name + ".png");
}

void buildInstallation(AppFolderBuilder& app) {
    app.installation().volume("vol1.dat", {{"Борщ", {"Свёкла."}}}).lines("db/base.lst", {"Супы", " Борщ"});
}

// The settings page alone on an application folder.
struct SettingsAlone {
    // Members are initialized in this order and each needs the one before: the platform comes from
    // the fake, the context from the platform, the page from the context. The folder belongs to
    // the caller and must be built before and outlive this object.
    FakePlatform fake;
    snedar::Platform platform = fake.platform();
    FakePageContext context;
    SettingsPage* page;
    explicit SettingsAlone(const std::string& app)
        : context(platform, app), page(new SettingsPage(context, &context.window)) {
        page->showSettings(context.settings());
        context.showPage(page);
    }
};

// Fills the server dialog once it opens; fields given by objectName. With
// refusedFirst, OK is pressed once with the first value of "ServerAddress"
// and the refusal checked before the rest.
void fillDialog(std::map<QString, QString> fields, QString refusedAddress = {}, QString* refusal = nullptr) {
    // Call it before the click that opens the dialog, as that click doesn't return until the
    // dialog closes. The values are copied into the handler because it runs after this function
    // has returned; refusal is a bare pointer, so its target must still exist then.
    snedar::test::whenModal<ServerDialog>([fields, refusedAddress, refusal](ServerDialog* d) {
        if (!refusedAddress.isEmpty()) {
            d->m_address->setText(refusedAddress);
            d->findChild<QPushButton*>("ServerOk")->click();
            QVERIFY(d->isVisible()); // kept open, the reason shown
            if (refusal)
                *refusal = d->m_problem->text();
            save(d, "server-dialog-refused");
        }
        // Typed over whatever the refused attempt left, so fields should include "ServerAddress"
        // whenever a refused address is given, or the second OK is refused too.
        for (const auto& [name, text] : fields)
            d->findChild<QLineEdit*>(name)->setText(text);
        d->findChild<QPushButton*>("ServerOk")->click();
    });
}

QStringList items(QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

// Each slot builds its own folder, so the server lists edited in one don't reach another.
class ServerSetupTest : public QObject {
    Q_OBJECT
private slots:
    void settingsAddEditAndRemoveUpdateServers();
    void settingsAddEditAndRemoveRatingServers();
    void updateWindowWithNoServerOffersTheFolderAndSaysHowToAddOne();
    void exchangeWindowWithNoServerSaysHowToAddOne();
    void aPublishedUpdateServedByNginxThroughTheWindow();
};

// Opens the list dialog behind button and runs steps in it, then closes it.
void inListDialog(QPushButton* button, std::function<void(ServerListDialog*)> steps) {
    // Tells whether the dialog opened at all; without it the steps could be skipped and the test
    // still pass.
    bool ran = false;
    snedar::test::whenModal<ServerListDialog>([&](ServerListDialog* d) {
        // A failed check inside steps returns only from steps, so the dialog is still closed below
        // and the click that opened it can return.
        steps(d);
        ran = true;
        // Rejecting undoes nothing: additions, edits and removals are written to the file as they
        // are made, and callers read them back after this.
        d->reject();
    });
    button->click();
    QVERIFY(ran);
}

void ServerSetupTest::settingsAddEditAndRemoveUpdateServers() {
    AppFolderBuilder app;
    buildInstallation(app);
    // Replaces the list with an empty file, so the page starts at "не заданы" and the dialog with
    // no rows.
    app.bytes("db/savable.inf", "");
    SettingsAlone run(app.path());
    SettingsPage* page = run.page;
    // Messages up to this point are not counted; the comparison at the end asks only that the
    // dialogs raised no box, since a refusal is shown inside the dialog itself.
    const std::size_t shownAtStart = run.fake.messages.size();
    QVERIFY(page->UpdateServersButton->isVisible());
    QCOMPARE(page->UpdateServerCount->text(), u("не заданы"));
    save(&run.context.window, "settings-page");

    inListDialog(page->UpdateServersButton, [&](ServerListDialog* d) {
        QCOMPARE(d->m_servers->count(), 0);
        // With no row to act on, only adding is possible.
        QVERIFY(!d->m_editButton->isEnabled() && !d->m_removeButton->isEnabled());
        QString refusal;
        fillDialog({{"ServerAddress", u("  http://updates.example.org:8080/  ")}}, u("ftp://example.org"),
                   &refusal);
        d->m_addButton->click();
        QVERIFY2(refusal.contains(u("http://")), qPrintable(refusal));
        QCOMPARE(app.read("db/savable.inf"), crlf({"http://updates.example.org:8080"}));

        fillDialog({{"ServerAddress", u("https://example.org/recipes")}});
        d->m_addButton->click();
        QCOMPARE(items(d->m_servers),
                 (QStringList{u("http://updates.example.org:8080"), u("https://example.org/recipes")}));
        save(d, "settings-update-servers");

        // A second entry of the same address is refused; another one replaces it.
        d->m_servers->setCurrentRow(1);
        fillDialog({{"ServerAddress", u("http://mirror.example.org")}}, u("http://updates.example.org:8080"),
                   &refusal);
        d->m_editButton->click();
        QVERIFY2(refusal.contains(u("уже есть")), qPrintable(refusal));
        QCOMPARE(snedar::update::loadServerList(app.path()).value(),
                 (std::vector<std::string>{"http://updates.example.org:8080", "http://mirror.example.org"}));

        // The second becomes the first, the default of the update window.
        d->m_servers->setCurrentRow(1);
        d->m_raiseButton->click();
        QCOMPARE(app.read("db/savable.inf"),
                 crlf({"http://mirror.example.org", "http://updates.example.org:8080"}));
        // The selection follows the raised server from row 1 to row 0, where there is nothing
        // above it and the button goes grey.
        QCOMPARE(d->m_servers->currentRow(), 0);
        QVERIFY(!d->m_raiseButton->isEnabled());
        // Row 1 is now updates.example.org, moved down by the raise, so the mirror is what remains
        // in the file.
        d->m_servers->setCurrentRow(1);
        d->m_removeButton->click();
    });
    QCOMPARE(app.read("db/savable.inf"), crlf({"http://mirror.example.org"}));
    QCOMPARE(page->UpdateServerCount->text(), u("серверов: 1"));
    // Saving must leave no temporary files behind in db.
    QVERIFY(app.temporaryFiles("db").empty());
    QCOMPARE(run.fake.messages.size(), shownAtStart);
}

void ServerSetupTest::settingsAddEditAndRemoveRatingServers() {
    AppFolderBuilder app;
    buildInstallation(app);
    // A record is five lines: name, country, comment, login and the encoded password. EncodeField
    // returns something that must be dereferenced to get the text.
    app.lines("db/server_r.inf",
              {"ftp.one", "Россия", "первый", "anna", *snedar::EncodeField(snedar::cp1251("старый"))});
    SettingsAlone run(app.path());
    SettingsPage* page = run.page;
    const std::size_t shownAtStart = run.fake.messages.size();
    QCOMPARE(page->RatingServerCount->text(), u("серверов: 1"));

    inListDialog(page->RatingServersButton, [&](ServerListDialog* d) {
        QCOMPARE(items(d->m_servers), QStringList{u("ftp.one — Россия, первый")});
        QString refusal;
        fillDialog({{"ServerAddress", u("192.168.1.5:2121")},
                    {"ServerCountry", u("Дом")},
                    {"ServerComment", u("рейтинги друзей")},
                    {"ServerLogin", u("friends")},
                    {"ServerPassword", u("пароль 1")}},
                   u("ftp://192.168.1.5"), &refusal);
        d->m_addButton->click();
        QVERIFY2(refusal.contains(u("Имя сервера")), qPrintable(refusal));
        save(d, "settings-rating-servers");
        // The exchange reads the record back as it was typed, the password decoded.
        auto list = snedar::LoadSlist(app.path());
        QCOMPARE(list.rows.size(), std::size_t(2));
        QCOMPARE(list.rows[1].name, std::string("192.168.1.5:2121"));
        QCOMPARE(list.rows[1].user, std::string("friends"));
        QCOMPARE(list.rows[1].password, snedar::cp1251("пароль 1"));
        // Adding a record rewrites the file, and the password of the record already there must
        // survive it.
        QCOMPARE(list.rows[0].password, snedar::cp1251("старый"));
        QCOMPARE(app.readLines("db/server_r.inf").at(9), *snedar::EncodeField(snedar::cp1251("пароль 1")));

        // The dialog shows the stored password to change it; the login may not be empty.
        d->m_servers->setCurrentRow(0);
        // Handled here rather than by fillDialog, because the stored values have to be checked
        // before anything is typed. The reference to refusal is good for as long as the edit click
        // below runs.
        snedar::test::whenModal<ServerDialog>([&refusal](ServerDialog* e) {
            QCOMPARE(e->m_password->text(), u("старый"));
            QCOMPARE(e->m_password->echoMode(), QLineEdit::Password);
            e->m_login->clear();
            e->findChild<QPushButton*>("ServerOk")->click();
            // Read between the two presses of OK, while the dialog is still open with its reason
            // shown.
            refusal = e->m_problem->text();
            e->m_login->setText("anonymous");
            e->m_comment->setText(u("общий"));
            e->findChild<QPushButton*>("ServerOk")->click();
        });
        d->m_editButton->click();
        QVERIFY2(refusal.contains(u("пользователя")), qPrintable(refusal));
        QCOMPARE(snedar::LoadSlist(app.path()).rows[0].comment, snedar::cp1251("общий"));

        d->m_servers->setCurrentRow(1);
        d->m_removeButton->click();
        // A row's label is made of the name, country and comment, so the edit turned "первый" into
        // "общий" here.
        QCOMPARE(items(d->m_servers), QStringList{u("ftp.one — Россия, общий")});
    });
    QCOMPARE(snedar::LoadSlist(app.path()).rows.size(), std::size_t(1));
    QCOMPARE(run.fake.messages.size(), shownAtStart);
}

void ServerSetupTest::updateWindowWithNoServerOffersTheFolderAndSaysHowToAddOne() {
    AppFolderBuilder app;
    buildInstallation(app);
    // base.ndx is put there so that the last check has something to look for: it must be gone once
    // the window has closed, even though no update was taken.
    app.bytes("db/savable.inf", "").lines("db/base.ndx", {"x"});
    FakePlatform fake;
    bool shown = false;
    // runUpdateWindow blocks until the window closes, so the steps are queued beforehand and run
    // from the event loop of the window itself.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<UpdateWindow*>(QApplication::activeModalWidget());
        QVERIFY(w);
        shown = true;
        QVERIFY(w->m_noServerNote->isVisible());
        QVERIFY(w->m_noServerNote->text().contains(u("«Настройки»")));
        QVERIFY(!w->m_fromInternet->isEnabled());
        // With the internet choice disabled, the local folder must be the one already chosen, so
        // that Continue leads somewhere.
        QVERIFY(w->m_fromLocal->isChecked());
        save(w, "update-no-server");
        QTest::mouseClick(w->m_firstContinueButton, Qt::LeftButton);
        QCOMPARE(w->currentPage(), w->m_localPage);
        QTest::mouseClick(w->findChild<QPushButton*>("BitBtn5"), Qt::LeftButton);
        QTest::mouseClick(w->m_firstCancelButton, Qt::LeftButton);
    });
    snedar::ui::runUpdateWindow(nullptr, {app.path(), fake.platform(), {}, {}});
    // If the queued steps found no window they returned early, and this is what reports it.
    QVERIFY(shown);
    QVERIFY(fake.messages.empty()); // no box: the window says it
    QVERIFY(!app.exists("db/base.ndx"));
}

void ServerSetupTest::exchangeWindowWithNoServerSaysHowToAddOne() {
    // Both cases run on a fresh folder and window: an empty list must show the note and hide the
    // Next button, one server must do the reverse.
    for (const bool none : {true, false}) {
        AppFolderBuilder app;
        app.shippedSkins();
        if (none)
            app.bytes("db/server_r.inf", "");
        else
            app.lines("db/server_r.inf", {"ftp.example.org", "Россия", "", "anonymous", ""});
        FakePlatform fake;
        ExchangeWindowDeps deps;
        deps.appFolder = app.path();
        deps.platform = fake.platform();
        // A fixed time keeps the window independent of the day the test runs.
        deps.now = [] { return std::time_t(1706745600); };
        ExchangeWindow w(std::move(deps));
        w.show();
        QTest::mouseClick(w.findChild<FrameButton*>("NextIntro"), Qt::LeftButton);
        QCOMPARE(w.page(), int(ExchangeWindow::kServers));
        auto* note = w.findChild<QLabel*>("NoServerNote");
        QCOMPARE(note->isVisible(), none);
        QCOMPARE(w.findChild<FrameButton*>("NextServers")->isVisible(), !none);
        if (none) {
            QVERIFY(note->text().contains(u("не задан")));
            save(&w, "exchange-no-server");
        }
    }
}

void ServerSetupTest::aPublishedUpdateServedByNginxThroughTheWindow() {
    // Declared before the server process, so these folders are still there when it is stopped at
    // the end of the test.
    AppFolderBuilder older, newer, web, state, user;
    buildInstallation(older);
    buildInstallation(newer);
    // The newer folder adds a second volume with its recipe and category, and sets kod.inf, so the
    // update has both a new file and changed ones to bring.
    newer.volume("pies.txt", {{"Пирог с вишней", {"Вишня."}}})
        .volumeList({"vol1.dat", "pies.txt"})
        .lines("db/base.lst", {"Супы", " Борщ", "Выпечка", " Пирог с вишней"})
        .lines("db/kod.inf", {"460 РОССИЯ"});
    auto published = snedar::update::publishUpdate(older.path(), newer.path(), web.path() + "/snedup", {});
    QVERIFY(published.ok);

    QProcess nginx;
    nginx.start("/bin/sh", {QString(SNEDAR_SOURCE_DIR) + "/tests/servers/nginx_serve.sh",
                            QString::fromStdString(web.path()), QString::fromStdString(state.path())});
    QVERIFY(nginx.waitForStarted());
    // Stops the server on whatever path the test is left, since a failed check or a skip returns
    // at once. It waits up to 10 seconds for the process to end before the QProcess is destroyed.
    struct Stop {
        QProcess& p;
        ~Stop() {
            p.terminate();
            p.waitForFinished(10000);
        }
    } stop{nginx};
    // The script reports through the state folder: "port" once there is a server to talk to,
    // "skip" with a reason when there can't be one. Waiting for either avoids sitting out the 20
    // seconds on a machine that has to skip.
    QTRY_VERIFY_WITH_TIMEOUT(state.exists("port") || state.exists("skip"), 20000);
    if (state.exists("skip"))
        QSKIP(qPrintable(QString::fromStdString(state.read("skip"))));
    const std::string base = "http://127.0.0.1:" + state.readLines("port").at(0);

    // The user starts from the db and skins of the older folder, the state the update was
    // published against.
    fs::copy(older.path() + "/db", user.path() + "/db",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(older.path() + "/skins", user.path() + "/skins", fs::copy_options::recursive);
    // Written after the copy, which could otherwise overwrite it. The entry is the root of the
    // server, although the update was published in its snedup folder.
    user.lines("db/savable.inf", {base});
    FakePlatform fake;
    UpdateWindow w({user.path(), fake.platform(), {}, [] {}});
    w.setLocalPauseMs(0);
    // Called by hand before showing the window; a false result ends the test here.
    QVERIFY(w.FormCreate());
    w.show();
    QTest::mouseClick(w.m_firstContinueButton, Qt::LeftButton);
    QCOMPARE(w.currentPage(), w.m_serverPage);
    QTest::mouseClick(w.m_connectButton, Qt::LeftButton);
    // The connection is made while the event loop runs, so the result is waited for and not
    // checked straight after the click.
    QTRY_VERIFY(w.m_continueRow->isVisible());
    QVERIFY(w.m_message->toPlainText().contains(u("Обновление базы рецептов.")));
    // Return pressed in the message has to start the update just as the continue button would.
    QTest::keyClick(w.m_message, Qt::Key_Return);
    QTRY_COMPARE(w.currentPage(), w.m_restartPage);
    QCOMPARE(w.m_block->text(), QString::fromStdString(snedar::toUtf8(published.block)));
    // Contents are compared with the newer folder, not just presence. pies.txt is new to the user,
    // and the file name is passed along so that a failure tells which one differs.
    for (const char* f : {"base.inf", "base.lst", "vol1.dat", "pies.txt", "kod.inf", "links.inf"})
        QVERIFY2(user.read(std::string("db/") + f) == newer.read(std::string("db/") + f), f);
    QVERIFY(fake.messages.empty());
}

QTEST_MAIN(ServerSetupTest)
#include "ServerSetupTest.moc"
