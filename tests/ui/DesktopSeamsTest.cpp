/*
 * Tests two places where the program meets the desktop through Qt: the input box with its
 * translated buttons, and the opening of addresses and files by an outside launcher. A small shell
 * script named xdg-open takes the launcher's place; it notes what it was asked to open and exits
 * with a code chosen by the test. PATH points at the script's folder during the call, so the real
 * desktop is not reached. RecordingPlatform keeps the messages in a list, where the tests compare
 * them after giving the launcher time to answer.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/Cp1251.h"
#include "ui/QtPlatform.h"

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The Qt seams with the messages they would show kept instead.
class RecordingPlatform : public snedar::ui::QtPlatform {
public:
    QStringList messages;
    // Overriding this one method keeps a failure from opening a box that would block the test. The
    // text arrives in the program's code page and is stored as Unicode.
    void showMessage(const std::string& text, const std::string&) override {
        messages << snedar::ui::fromCp(text);
    }
};

// A stand-in for the desktop's launcher: notes its argument and answers with
// the exit code in the file "answer" beside it.
void writeLauncher(const QString& dir) {
    // The script calls mv by its full path because it runs with PATH cut down to its own folder,
    // where no other program is found. The commands printf, read and exit are normally built into
    // the shell and need no PATH.
    QFile f(dir + "/xdg-open");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The note appears whole, by a rename: the test reads it as soon as it exists.
    f.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + dir.toUtf8() + "/opened.part' && /bin/mv '" + dir.toUtf8() +
            "/opened.part' '" + dir.toUtf8() + "/opened'\nread code < '" + dir.toUtf8() +
            "/answer'\nexit $code\n");
    f.close();
    // Without the execute permission the script would not count as a program, and the launcher
    // would seem to be missing.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class DesktopSeamsTest : public QObject {
    Q_OBJECT
private slots:
    void inputBoxSpeaksRussianAndFitsItsCaption();
    void desktopFailuresAreNamed_data();
    void desktopFailuresAreNamed();
};

void DesktopSeamsTest::inputBoxSpeaksRussianAndFitsItsCaption() {
    // The button texts are Qt's own, so they turn Russian through the installed translation, which
    // must be in place before the box is built.
    QVERIFY(snedar::ui::installQtTranslation());
    RecordingPlatform qt;
    const QString caption = u("Введите название ингредиента");
    QStringList buttons;
    int width = 0;
    // The timer is set before inputBox blocks and fires inside the box's event loop, where the box
    // is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton* b : box->findChild<QDialogButtonBox*>()->buttons())
            buttons << b->text().remove('&');
        width = box->width();
        if (const QByteArray dir = qgetenv("SNEDAR_SCREENSHOTS"); !dir.isEmpty())
            box->grab().save(QString::fromLocal8Bit(dir) + "/input-box.png");
        box->setTextValue(u("Свёкла"));
        box->accept();
    });
    auto answer = qt.inputBox(snedar::cp1251(caption.toStdString()), snedar::cp1251("Название:"), {});
    QCOMPARE(answer, std::optional<std::string>(snedar::cp1251("Свёкла")));
    // The order of the buttons depends on the desktop style, so the texts are sorted before the
    // comparison.
    buttons.sort();
    QCOMPARE(buttons, QStringList({u("ОК"), u("Отмена")}));
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The width is measured against the caption in bold with 100 pixels to spare, so that a title
    // bar has room to show it uncut.
    QVERIFY2(width > QFontMetrics(bold).horizontalAdvance(caption) + 100, qPrintable(QString::number(width)));
}

void DesktopSeamsTest::desktopFailuresAreNamed_data() {
    QTest::addColumn<bool>("launcher");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message"); // empty: none
    const QString noProgram =
        u("Не удалось открыть http://example.org/snedar\nНа компьютере не нашлось программы, "
          "которая открывает такие адреса (браузера или почты).");
    QTest::newRow("opened") << true << 0 << "http://example.org/snedar" << QString();
    // A launcher that answers 3 and a launcher that is absent must lead to the same message, since
    // the user is without a suitable program in both cases.
    QTest::newRow("no program for it") << true << 3 << "http://example.org/snedar" << noProgram;
    QTest::newRow("no launcher at all") << false << 0 << "http://example.org/snedar" << noProgram;
    // The launcher would answer 0 here, so the message has to come from the missing file and not
    // from an exit code.
    QTest::newRow("missing file") << true << 0 << "/nonexistent/html/catalog.htm"
                                  << u("Не удалось открыть /nonexistent/html/catalog.htm\nТакого файла нет.");
}

void DesktopSeamsTest::desktopFailuresAreNamed() {
    QFETCH(bool, launcher);
    QFETCH(int, answer);
    QFETCH(QString, target);
    QFETCH(QString, message);
    QTemporaryDir bin;
    if (launcher)
        writeLauncher(bin.path());
    QFile a(bin.path() + "/answer");
    QVERIFY(a.open(QIODevice::WriteOnly));
    // The script's read takes one line, hence the newline after the number.
    a.write(QByteArray::number(answer) + "\n");
    a.close();
    const QByteArray path = qgetenv("PATH");
    // The new PATH holds nothing but the temporary folder, so a launcher or browser installed on
    // the machine cannot answer instead.
    qputenv("PATH", bin.path().toUtf8());
    // These variables can name a browser by themselves; left set, they could open one in the rows
    // that expect a failure.
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    RecordingPlatform qt;
    qt.openDocument(target.toStdString());
    // PATH is put back before the checks, because a failed check returns from the test at once.
    qputenv("PATH", path);
    if (message.isEmpty()) {
        // The launcher is a separate process, so its note may appear some time after openDocument
        // has returned.
        QTRY_VERIFY(QFile::exists(bin.path() + "/opened"));
        QFile opened(bin.path() + "/opened");
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(opened.readAll()), target);
        QTest::qWait(200); // the launcher's answer arrives
        QCOMPARE(qt.messages, QStringList());
    } else {
        // The exit code also arrives later, hence the repeated comparison. Comparing the whole
        // list requires exactly one message.
        QTRY_COMPARE(qt.messages, QStringList({message}));
    }
}

QTEST_MAIN(DesktopSeamsTest)
#include "DesktopSeamsTest.moc"
