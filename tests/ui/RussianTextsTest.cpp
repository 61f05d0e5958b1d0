// Every text the program shows is Russian: the texts in its sources and the
// texts of its windows, as shown, hold no English sentence.
#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/ShownProgram.h"
#include "ui/FixedSheet.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/print/PagePrinter.h"
#include "ui/print/PrintLayout.h"
#include "ui/print/PrintPreview.h"
#include "ui/update/UpdateWindow.h"

using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

// Two Latin words side by side, one of them in small letters, and not a
// letter of Cyrillic: "Page %1 of %2", "Enter filename". Names ("Liberation
// Sans", "Internet") and codes are not sentences.
bool englishSentence(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    static const QRegularExpression placeholders(QStringLiteral("%\\d|%[-.\\d]*[sdlu]+|\\\\[rnt]"));
    static const QRegularExpression pair(
        QStringLiteral("(?:^|[^A-Za-z'])([A-Za-z']{2,})\\s+([A-Za-z']{2,})"));
    if (text.contains(cyrillic))
        return false;
    QString t = text;
    t.replace(placeholders, QStringLiteral(" "));
    for (auto m = pair.globalMatch(t); m.hasNext();) {
        const auto p = m.next();
        if (p.captured(1) == p.captured(1).toLower() || p.captured(2) == p.captured(2).toLower())
            return true;
    }
    return false;
}

// English in the sources that is no text of this program's windows: each
// with the reason. (Transfer and exchange status words are their windows' own
// owners' to say in Russian; they are listed so that any new one shows.)
const QStringList kNotShownOrLeft = {
    // Technical details that follow a Russian sentence.
    QStringLiteral("not a regular file: "),
    QStringLiteral("cannot create a temporary file beside "),
    QStringLiteral("cannot write "),
    QStringLiteral("cannot rename over "),
    // snedar-cli's description of the application folder.
    QStringLiteral(", the executable's folder"),
    QStringLiteral(", copied from "),
    QStringLiteral(" on first use ($XDG_DATA_HOME/snedar, else ~/.local/share/snedar)"),
    QStringLiteral(" is missing"),
    QStringLiteral("none, HOME is not set to a full path"),
    // The HTTP client's own error texts, and the exchange's status words.
    QStringLiteral("another request is running"),
    QStringLiteral("No data for "),
    QStringLiteral("Operation aborted"),
    QStringLiteral("Upload success"),
    QStringLiteral("Upload failure"),
    QStringLiteral("Upload unsupported"),
    QStringLiteral("NList success"),
    QStringLiteral("NList failure"),
    QStringLiteral("NList unsupported"),
    QStringLiteral("DoCommand failure"),
    // A marker in the marks file.
    QStringLiteral("[END checkpoint]"),
    // What the import looks for at the head of a file to know a web page.
    QStringLiteral("<!doctype html"),
    // A MealMaster unit as those files write it.
    QStringLiteral("fl oz"),
    // The catalog loader's error.
    QStringLiteral("Invalid level (%d) for item \\\""),
};

QStringList englishInSources() {
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    static const QRegularExpression notForUsers(
        QStringLiteral("^\\s*(//|#include|\\*)|q(Warning|Debug|Critical|Info|Fatal)|setObjectName|findChild|"
                       "objectName|roperty\\(|\\[\\[deprecated"));
    QStringList found;
    // snedar-cli is a tool for the command line, with its usage in English.
    QDirIterator it(QStringLiteral(SNEDAR_SOURCE_DIR "/src"),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/src/cli/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        int n = 0;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            ++n;
            if (line.contains(notForUsers))
                continue;
            for (auto m = literal.globalMatch(line); m.hasNext();) {
                const QString text = m.next().captured(1);
                // Style sheets are no text.
                if (text.contains(QLatin1Char('{')) && text.contains(QLatin1Char(':')))
                    continue;
                if (englishSentence(text) && !kNotShownOrLeft.contains(text))
                    found << QStringLiteral("%1:%2: %3")
                                 .arg(path.mid(path.indexOf(QStringLiteral("/src/")) + 1))
                                 .arg(n)
                                 .arg(text);
            }
        }
    }
    return found;
}

// What a window shows: captions, labels, buttons, tips, tabs, headers, list rows.
QStringList shownTexts(QWidget* top) {
    QStringList out;
    QList<QWidget*> all = top->findChildren<QWidget*>();
    all.prepend(top);
    for (QWidget* w : all) {
        out << w->windowTitle() << w->toolTip() << w->statusTip();
        if (auto* l = qobject_cast<QLabel*>(w))
            out << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            out << g->title();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            out << e->placeholderText();
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                out << t->tabText(i) << t->tabToolTip(i);
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                out << h->model()->headerData(i, h->orientation()).toString();
        if (auto* list = qobject_cast<QListView*>(w); list && list->model())
            for (int i = 0; i < list->model()->rowCount() && i < 50; ++i)
                out << list->model()->index(i, 0).data().toString();
    }
    out.removeAll(QString());
    return out;
}

QStringList english(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts)
        if (englishSentence(t))
            out << t;
    out.removeDuplicates();
    return out;
}

} // namespace

class RussianTextsTest : public QObject {
    Q_OBJECT
private slots:
    void theSentenceTest() {
        for (const char* s : {"Page %1 of %2", "Enter filename", "Printing page %1 of %2", "Save Page as EMF",
                              "'%s' is not a valid integer value", "Failed to connect to 127.0.0.1 port 9"})
            QVERIFY2(englishSentence(QString::fromUtf8(s)), s);
        for (const char* s : {"Liberation Sans", "index.db", "Страница 1 из 3", "Get", "CD-ROM",
                              "REPORT01.emf", "http://127.0.0.1/news", "Соединение с Internet", "%1 мс"})
            QVERIFY2(!englishSentence(QString::fromUtf8(s)), s);
    }

    void theSourcesHoldNoEnglishSentence() {
        const QStringList found = englishInSources();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The misspellings mended once stay mended, in every text of the sources.
    void theSourcesHoldNoMendedMisspelling() {
        const QStringList wrong = {
            QStringLiteral("Немогу"),        QStringLiteral("отправленно"), QStringLiteral("бызы данных"),
            QStringLiteral("установленно"),  QStringLiteral("Програма"),    QStringLiteral("Прогамма"),
            QStringLiteral("Обрабатывется"), QStringLiteral("флажет"),      QStringLiteral("пусть к папке"),
            QStringLiteral("пожно"),         QStringLiteral("Балы")};
        QStringList found;
        QDirIterator it(QStringLiteral(SNEDAR_SOURCE_DIR "/src"),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QString& w : wrong)
                if (text.contains(w))
                    found << file.fileName() + ": " + w;
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void theWindowsShowNoEnglishSentence() {
        AppFolderBuilder app;
        app.shippedSkins();
        app.volume("vol1.dat", {{"Борщ", {"Свёкла."}}})
            .volumeList({"vol1.dat"})
            .lines("db/base.lst", {"Супы", " Борщ"})
            .lines("db/savable.inf", {"http://127.0.0.1:9/"})
            .lines("html/index.htm", {"<html><body><p>Введение</p></body></html>"})
            .lines("snedar.ini", {"0", "0"});
        FakePlatform fake;
        snedar::Platform platform = fake.platform();
        snedar::test::ShownProgram program(&platform, app.path());
        snedar::app::runProgram(program);
        QApplication::processEvents();
        MainWindow* form = program.mainWindow();
        QStringList texts = shownTexts(form);

        snedar::ui::PagePrinter printer(std::make_unique<snedar::test::FixedSheet>(), platform);
        snedar::ui::layOutComposed(printer, {"a", "  b"});
        printer.FinishPages();
        {
            snedar::ui::PrintPreview preview(printer);
            texts << shownTexts(&preview);
        }
        {
            UpdateWindow update(UpdateWindow::Deps{app.path(), platform, {}, {}});
            texts << shownTexts(&update);
        }
        form->openHelpPage("index.htm");
        texts << shownTexts(form->helpWindow());
        form->close();
        QVERIFY(texts.size() > 100);
        const QStringList found = english(texts);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(RussianTextsTest)
#include "RussianTextsTest.moc"
