#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <filesystem>

#include "support/AppFolderBuilder.h"

using snedar::test::AppFolderBuilder;

namespace {

// A portable installation: the program's own copy beside its data.
void buildInstallation(AppFolderBuilder& app) {
    app.installation().bytes("db/user.inf",
                             "[checkpoint]\n2\n[END checkpoint]\n"); // rewritten with CR LF at the close
    std::filesystem::copy_file(SNEDAR_PROGRAM, app.file("snedar"));
}

} // namespace

class ShutdownSignalTest : public QObject {
    Q_OBJECT
private slots:
    void signalClosesInOrder_data();
    void signalClosesInOrder();
};

void ShutdownSignalTest::signalClosesInOrder_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("delayMs");
    // Early: the signal waits for the window; late: the window is up.
    QTest::newRow("SIGTERM at once") << int(SIGTERM) << 0;
    QTest::newRow("SIGTERM later") << int(SIGTERM) << 700;
    QTest::newRow("SIGHUP later") << int(SIGHUP) << 700;
}

void ShutdownSignalTest::signalClosesInOrder() {
    QFETCH(int, signal);
    QFETCH(int, delayMs);
    AppFolderBuilder app;
    buildInstallation(app);
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QString::fromStdString(app.file("snedar")), {});
    QVERIFY(program.waitForStarted());
    // The settings key is written at step 6 of the start, after the handlers are in place.
    const QString key = home.path() + "/config/ortvel/snedar.conf";
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(key), 20000);
    QTest::qWait(delayMs);
    ::kill(static_cast<pid_t>(program.processId()), signal);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // FormClose ran: the whole settings file, and the marks file rewritten.
    QCOMPARE(app.readLines("snedar.ini"),
             std::vector<std::string>({"0", "0", app.path() + "/images", "0", "1"}));
    QCOMPARE(app.read("db/user.inf"), std::string("[checkpoint]\r\n2\r\n[END checkpoint]\r\n"));
}

QTEST_GUILESS_MAIN(ShutdownSignalTest)
#include "ShutdownSignalTest.moc"
