/*
 * Sends a two-page recipe text from the print preview to a live CUPS queue and inspects what
 * arrives there. initTestCase() must first find the server's port and queue name in the folder
 * given by the environment; without them everything is skipped. The test then closes one preview
 * unprinted, prints from a second, and follows that job through the queue's output folder and
 * spool using command line tools.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "common/Cp1251.h"
#include "support/FakePlatform.h"
#include "ui/print/PagePrinter.h"
#include "ui/print/PrintLayout.h"
#include "ui/print/PrintPreview.h"
#include "ui/print/SystemPrinter.h"

using namespace snedar::ui;
using snedar::test::FakePlatform;

namespace {

// Waits up to 30 seconds and returns standard output only. A program that is missing or fails
// shows up merely as empty or short text, so callers have to check the content.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Eighty lines are enough to spill onto a second page, and the numbers let the test check that
// none is lost or moved.
std::vector<std::string> recipeLines() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 80; ++i)
        lines.push_back(snedar::cp1251("Строка рецепта " + std::to_string(i)));
    return lines;
}

// QDir::Time sorts the latest file first. With no match the result is empty, which the polling
// below takes as "not there yet".
QString newest(const QString& folder, const QString& pattern) {
    const auto files = QDir(folder).entryList({pattern}, QDir::Files, QDir::Time);
    return files.isEmpty() ? QString() : folder + "/" + files.first();
}

// An image that failed to load has no pixels and so counts as blank.
bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

// Printing from the preview onto a real CUPS queue (cups-pdf) that the test
// set-up started on 127.0.0.1 and made the default.
class PrintCupsTest : public QObject {
    Q_OBJECT
    QString m_dir;
    QString m_queue;
    FakePlatform fake;

    // "-W all" includes completed jobs, so one that finishes quickly is still seen.
    QStringList jobs() { return run("lpstat", {"-W", "all", "-o", m_queue}).split('\n', Qt::SkipEmptyParts); }

private slots:
    // Runs before the tests, and a QSKIP here skips them all. The presence of "unavailable" means
    // the server could not be started, and its text is the reason.
    void initTestCase() {
        m_dir = qEnvironmentVariable("SNEDAR_CUPS_DIR");
        if (m_dir.isEmpty())
            QSKIP("SNEDAR_CUPS_DIR is not set: run through ctest, which starts the CUPS server");
        QFile why(m_dir + "/unavailable");
        if (why.open(QIODevice::ReadOnly))
            QSKIP(qPrintable("no CUPS server for the test: " + QString::fromUtf8(why.readAll()).trimmed()));
        QFile port(m_dir + "/port"), queue(m_dir + "/queue");
        QVERIFY(port.open(QIODevice::ReadOnly) && queue.open(QIODevice::ReadOnly));
        // Has to be set before the first CUPS call; lpstat inherits it as a child process.
        qputenv("CUPS_SERVER", "127.0.0.1:" + port.readAll().trimmed());
        m_queue = QString::fromUtf8(queue.readAll().trimmed());
    }

    void previewPrintsOnTheDefaultQueueAndClosingUnprintedSendsNothing() {
        QTemporaryDir app;
        auto device = systemPrintDevice(app.path());
        QCOMPARE(device->description(), m_queue);
        QVERIFY(device->outputFile().isEmpty());
        QVERIFY(device->resolutionY() > 0);
        QVERIFY(device->printableSize().height() < device->physicalSize().height());

        // Compared with a later listing instead of with nothing, as the queue may already hold
        // jobs.
        const QStringList before = jobs();
        {
            PagePrinter printer(systemPrintDevice(app.path()), fake.platform());
            layOutComposed(printer, recipeLines());
            // Queued before ShowPreview(), which blocks while the preview is open; the timer fires
            // inside that modal loop. The enclosing block destroys the printer before the jobs are
            // listed again.
            QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
            printer.ShowPreview();
        }
        QCOMPARE(jobs(), before);
        QCOMPARE(QDir(app.path()).entryList(QDir::Files).size(), 0);

        PagePrinter printer(systemPrintDevice(app.path()), fake.platform());
        layOutComposed(printer, recipeLines());
        QCOMPARE(printer.PageCount(), 2);
        QTimer::singleShot(0, [] {
            auto* f = qobject_cast<PrintPreview*>(QApplication::activeModalWidget());
            QVERIFY(f);
            f->m_printButton->click();
            QCOMPARE(f->m_pageNumber->text(), QString::fromUtf8("Страница 1 из 2"));
            f->close();
        });
        printer.ShowPreview();
        QVERIFY(fake.messages.empty());

        // The queue makes a PDF of both pages...
        QString pdf;
        // Printing is asynchronous, so the folder is searched anew at every poll. The file can
        // appear before it is complete, hence the second wait until pdfinfo counts two pages.
        QTRY_VERIFY_WITH_TIMEOUT(!(pdf = newest(m_dir + "/out", "*.pdf")).isEmpty(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(run("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\n")), 30000);
        QTemporaryDir shots;
        run("pdftoppm", {"-r", "30", "-png", pdf, shots.filePath("page")});
        const QStringList pages = QDir(shots.path()).entryList({"page*.png"}, QDir::Files);
        QCOMPARE(pages.size(), 2);
        for (const QString& page : pages)
            QVERIFY2(hasInk(QImage(shots.filePath(page))), qPrintable(page + " is blank"));
        // ...from the document we sent, which holds every line in order. (The
        // queue's own PDF passes through PostScript and keeps no text to read.)
        const QString sent = newest(m_dir + "/spool", "d*");
        QVERIFY(!sent.isEmpty());
        const QString text = run("pdftotext", {sent, "-"});
        qsizetype at = 0;
        for (int i = 1; i <= 80; ++i) {
            at = text.indexOf(QString::fromUtf8("Строка рецепта %1\n").arg(i), at);
            QVERIFY2(at >= 0, qPrintable(QString("line %1 missing").arg(i)));
        }
    }
};

QTEST_MAIN(PrintCupsTest)
#include "PrintCupsTest.moc"
