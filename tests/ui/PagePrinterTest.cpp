/*
 * Checks the path of a printed text from layout through recorded pages and preview to the output
 * device. A PagePrinter takes ownership of a device, is written to page by page, and yields page
 * pictures once FinishPages has closed the writing; PrintPreview then shows, prints or exports
 * those pages. Most tests put a FixedSheet in the device's place and keep a plain pointer to it,
 * to see which jobs were opened, ended or aborted. Others print real PDF files and read them back
 * with pdftotext and pdffonts, which must be installed. Messages and questions to the user go to a
 * FakePlatform that is renewed before each test.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "common/Cp1251.h"
#include "support/FakePlatform.h"
#include "ui/FixedSheet.h"
#include "ui/print/PagePrinter.h"
#include "ui/print/PdfDevice.h"
#include "ui/print/PrintLayout.h"
#include "ui/print/PrintPreview.h"
#include "ui/print/SystemPrinter.h"

using namespace snedar::ui;
using snedar::cp1251;
using namespace snedar::test;

namespace {

// Records what each input box asked.
class Inputs : public snedar::InputSeam {
public:
    // The question is recorded before the answer is chosen, so a cancelled box is listed too.
    // Answers are used up from the front, and an empty list stands for Cancel. Text is turned into
    // UTF-8 for the record, and the answer goes back in cp1251.
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override {
        asked << QString::fromStdString(snedar::toUtf8(caption + "|" + prompt + "|" + initial));
        if (answers.isEmpty())
            return std::nullopt;
        return cp1251(answers.takeFirst().toStdString());
    }
    QStringList asked;
    QStringList answers;
};

// The lowest row holding ink, -1 for a blank image.
int lowestInk(const QImage& image) {
    // Rows are read as QRgb, so the image must have 32-bit pixels. A pixel counts as ink when its
    // grey is below 128, which leaves out faint edges of smoothed text. Scanning from the bottom
    // lets the first hit be the answer.
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(row[x]) < 128)
                return y;
    }
    return -1;
}

std::vector<std::string> lines(int n, const std::string& text) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(cp1251(text + " " + std::to_string(i + 1)));
    return out;
}

// The final "-" sends the text to standard output. If the tool cannot be started the result is
// empty, and the caller's search for the lines then fails.
QString readPdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class PagePrinterTest : public QObject {
    Q_OBJECT

    struct Doc {
        // Not owned: the printer owns the device, so this pointer is valid only as long as the
        // printer lives.
        FixedSheet* sheet;
        std::unique_ptr<PagePrinter> printer;
    };
    // Leaves the document open for writing; callers run FinishPages themselves before they show or
    // print it.
    Doc makeDoc(int pages) {
        auto device = std::make_unique<FixedSheet>();
        // Taken before the move, after which the unique_ptr is empty.
        FixedSheet* raw = device.get();
        Doc d{raw, std::make_unique<PagePrinter>(std::move(device), fake.platform())};
        d.printer->StartReport();
        // StartReport already provides page 1, so NewPage is called from the second page on: three
        // pages take two calls.
        for (int i = 1; i <= pages; ++i) {
            if (i > 1)
                d.printer->NewPage();
            d.printer->WriteText(printTextRect(*d.printer), QStringLiteral("Page text %1").arg(i), false);
        }
        return d;
    }
    FakePlatform fake;
    Inputs inputs;

private slots:
    // Qt Test runs this before each test function and each data row, so messages and answers do
    // not carry over. Within one function they do add up, which some tests below make use of.
    void init() {
        fake = FakePlatform();
        inputs.asked.clear();
        inputs.answers.clear();
    }

    void writesOnlyWhileWritingAndAbortsAJobNeverPrinted() {
        auto d = makeDoc(1);
        PagePrinter& p = *d.printer;
        QCOMPARE(p.PageCount(), 1);
        // The sheet has 100 pixels to the inch, so 2.5 inches give 250. The text area starts one
        // inch in and one inch down, at (100, 100).
        QCOMPARE(p.XInches(1), 100);
        QCOMPARE(p.YInches(2.5f), 250);
        // A point is 1/72 inch: 10 / 72 * 100 is 13.9, rounded to 14.
        QCOMPARE(p.pageFont().pixelSize(), 14); // 10 points at 100 pixels per inch
        const QRect r = printTextRect(p);
        QCOMPARE(r, QRect(100, 100, 500, 100));
        const QString text = QStringLiteral("a&b\tc ") + QString(QStringLiteral("word ")).repeated(150);
        // The same text is passed with true and then with false, and both calls must report the
        // same height, so a height asked for beforehand can be relied on for placing what follows.
        const int measured = p.WriteText(r, text, true);
        QVERIFY(measured > r.height()); // wraps past the nominal bottom, not clipped
        QCOMPARE(p.WriteText(r, text, false), measured);
        QVERIFY(p.PageCanvas(1));
        QVERIFY(!p.PageCanvas(2));
        QVERIFY(!p.PageImage(1)); // not finished yet
        // From here on the pages are closed: WriteText and NewPage answer 0 and the page count
        // stays at 1, while PageImage starts to give a picture.
        p.FinishPages();
        QVERIFY(p.PageImage(1));
        QCOMPARE(p.WriteText(r, text, false), 0);
        QCOMPARE(p.WriteText(r, text, true), 0);
        QCOMPARE(p.NewPage(), 0);
        QCOMPARE(p.PageCount(), 1);
        // One job has been opened by now, with an empty title, although nothing was printed. That
        // is the job whose end is watched below.
        QCOMPARE(d.sheet->titles, QStringList{QString()});
        // The printer owns the sheet: what it did is seen as the sheet goes.
        int aborted = -1, ended = -1;
        bool noSheets = false;
        // The values are copied out while the sheet still exists; after the reset d.sheet points
        // to a destroyed object and must not be used.
        d.sheet->atEnd = [&](const FixedSheet& s) {
            aborted = s.aborted;
            ended = s.ended;
            noSheets = s.sheets.empty();
        };
        d.printer.reset();
        QCOMPARE(aborted, 1);
        QCOMPARE(ended, 0);
        QVERIFY(noSheets);
    }

    void textRunsInOrderWithTabsExpandedAndAmpersandPlain() {
        // Tab stops lie 8 columns apart and the count restarts after a line break: "a" ends at
        // column 1, so its tab becomes 7 spaces, while the tab that opens the second line becomes
        // 8.
        QCOMPARE(expandTabs(QStringLiteral("a\tb\n\tc")), QStringLiteral("a       b\n        c"));
        // The name is padded on the left to six characters and the number to two digits. Longer
        // ones are kept whole, as "longername100" shows. Padding counts characters and not bytes,
        // so two Cyrillic letters get four spaces.
        QCOMPARE(emfPageName(QStringLiteral("REPORT"), 1), QStringLiteral("REPORT01"));
        QCOMPARE(emfPageName(QStringLiteral("abc"), 12), QStringLiteral("   abc12"));
        QCOMPARE(emfPageName(QStringLiteral("longername"), 100), QStringLiteral("longername100"));
        QCOMPARE(emfPageName(QString::fromUtf8("щи"), 3), QString::fromUtf8("    щи03"));
    }

    void pagesOfLongLinesEndBeforeTheBottom_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pages");
        // The first two rows pin the limit of a page: 63 single-row lines fill it and the 64th
        // opens another. The third keeps the count at 63 but makes each line about 200 characters
        // long, so wrapped rows have to count towards the height.
        QTest::newRow("63 short lines, one page") << 63 << "short" << 1;
        QTest::newRow("64 short lines, two pages") << 64 << "short" << 2;
        QTest::newRow("63 long lines, more pages")
            << 63 << QString(QStringLiteral("long line ")).repeated(20) << 3;
    }
    void pagesOfLongLinesEndBeforeTheBottom() {
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(int, pages);
        auto device = std::make_unique<FixedSheet>();
        PagePrinter p(std::move(device), fake.platform());
        layOutComposed(p, lines(count, text.toStdString()));
        p.FinishPages();
        QCOMPARE(p.PageCount(), pages);
        // Played onto a surface three sheets tall, no page reaches past its printable area.
        for (int n = 1; n <= p.PageCount(); ++n) {
            // On an image just one sheet tall, text running past the bottom would be clipped and
            // go unseen; the spare height keeps it visible to lowestInk.
            QImage tall(kPrintW, 3 * kPrintH, QImage::Format_RGB32);
            tall.fill(Qt::white);
            QPainter painter(&tall);
            painter.drawPicture(0, 0, *p.PageImage(n));
            painter.end();
            const int bottom = lowestInk(tall);
            // The lower bound also rejects a blank page, for which lowestInk returns -1.
            QVERIFY2(bottom > 60 && bottom < kPrintH,
                     qPrintable(QStringLiteral("page %1 ends at %2").arg(n).arg(bottom)));
        }
    }

    void enablingFollowsThePageShown() {
        for (int pages : {1, 3}) {
            auto d = makeDoc(pages);
            d.printer->FinishPages();
            PrintPreview f(*d.printer);
            f.resize(900, 700);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QCOMPARE(f.m_pageNumber->text(), QString::fromUtf8("Страница 1 из %1").arg(pages));
            QVERIFY(!f.m_firstButton->isEnabled());
            QVERIFY(!f.m_previousButton->isEnabled());
            QCOMPARE(f.m_nextButton->isEnabled(), pages > 1);
            QCOMPARE(f.m_lastButton->isEnabled(), pages > 1);
            // With a single page the four buttons are already known to be off. The steps below
            // need three pages, so that page 2 has neighbours on both sides and leaves them all
            // on.
            if (pages == 1)
                continue;
            f.m_nextButton->click();
            QCOMPARE(f.shownPage(), 2);
            QVERIFY(f.m_firstButton->isEnabled() && f.m_previousButton->isEnabled() &&
                    f.m_nextButton->isEnabled());
            f.m_lastButton->click();
            QCOMPARE(f.m_pageNumber->text(), QString::fromUtf8("Страница 3 из 3"));
            QVERIFY(!f.m_nextButton->isEnabled() && !f.m_lastButton->isEnabled());
            // Page numbers outside 1 to 3 are ignored, not moved to the nearest page: from page 3,
            // asking for 0 would otherwise end on page 1.
            f.ShowPage(4);
            f.ShowPage(0);
            QCOMPARE(f.shownPage(), 3);
            QTest::keyClick(&f, Qt::Key_PageUp);
            QCOMPARE(f.shownPage(), 2);
            f.m_firstButton->click();
            QCOMPARE(f.shownPage(), 1);
            QCOMPARE(f.windowTitle(), QString::fromUtf8("Предварительный просмотр"));
            QCOMPARE(f.m_printButton->text(), QString::fromUtf8("Напечатать все"));
            QCOMPARE(f.m_printThisButton->text(), QString::fromUtf8("Напечатать это"));
            QCOMPARE(f.m_saveEmfButton->toolTip(), QString::fromUtf8("Сохранить страницы в файлы EMF"));
            QCOMPARE(f.m_fitWidthButton->toolTip(), QString::fromUtf8("По ширине окна"));
            QCOMPARE(f.m_wholePageButton->toolTip(), QString::fromUtf8("Страница целиком"));
            QCOMPARE(f.m_toolBar->height(), 33);
            QCOMPARE(f.m_pageNumber->height(), 24);
            QCOMPARE(f.m_sheetView->cursor().shape(), Qt::CrossCursor);
        }
    }

    void fitAndZoomArithmetic() {
        auto d = makeDoc(2);
        d.printer->FinishPages();
        PrintPreview f(*d.printer);
        f.resize(900, 700);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int sbh = f.m_scroll->height();
        // The whole page leaves 15 pixels above and below, so a scroll area 630 high gives a sheet
        // 600 high. The width follows from the paper's proportions in whole-number division, in
        // the same order of operations as here, or the result may differ by a pixel.
        const int fitH = sbh - 30;
        const int fitW = kPhysW * fitH / kPhysH;
        const QRect whole(900 / 2 - fitW / 2, 15, fitW, fitH);
        QCOMPARE(f.sheetGeometry(), whole);
        QCOMPARE(f.m_sheetView->geometry(), whole);

        f.m_fitWidthButton->click();
        // The sheet becomes 900 - 45 = 855 wide, with its left edge at 15. Its top is expected at
        // 33 + 15 = 48, where 33 is the height of the tool bar.
        const int w = 900 - 45;
        QCOMPARE(f.sheetGeometry(), QRect(15, 33 + 15, w, kPhysH * w / kPhysW));

        // Zoom in at (100, 200): centred on the point, grown by the halved 35 % steps.
        const QRect before = f.sheetGeometry();
        QTest::mouseClick(f.m_sheetView, Qt::LeftButton, {}, QPoint(100, 200));
        // The step is rounded first and then halved without a remainder: 855 * 0.35 = 299.25
        // becomes 299, then 149. The sheet grows to 855 + 149 = 1004 wide, and its left edge goes
        // to 450 - 100 - 149 = 201.
        const int sw = qRound(before.width() * 0.35) / 2, sh = qRound(before.height() * 0.35) / 2;
        QCOMPARE(f.sheetGeometry(),
                 QRect(900 / 2 - 100 - sw, 700 / 2 - 200 - sh, before.width() + sw, before.height() + sh));
        const QRect zoomed = f.sheetGeometry();
        QTest::mouseClick(f.m_sheetView, Qt::RightButton, {}, QPoint(30, 40));
        // The step is taken from the present size, so zooming out does not undo zooming in: 1004 *
        // 0.35 gives 351, halved 175, which leaves 829 and not 855. Here the step does not enter
        // the position: the left edge is 450 - 30 = 420.
        const int zw = qRound(zoomed.width() * 0.35) / 2, zh = qRound(zoomed.height() * 0.35) / 2;
        QCOMPARE(f.sheetGeometry(),
                 QRect(900 / 2 - 30, 700 / 2 - 40, zoomed.width() - zw, zoomed.height() - zh));
        const QRect out = f.sheetGeometry();
        // The middle button must leave the sheet where it is.
        QTest::mouseClick(f.m_sheetView, Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(f.sheetGeometry(), out);
        f.m_wholePageButton->click();
        QCOMPARE(f.sheetGeometry(), whole);
    }

    void sheetShowsThePageScaled() {
        auto d = makeDoc(2);
        d.printer->FinishPages();
        PrintPreview f(*d.printer);
        f.resize(900, 700);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QImage sheet = f.m_sheetView->grab().toImage();
        // Ink where the text stands: 1 inch in and down, scaled to the sheet.
        const double scale = double(sheet.width()) / kPhysW;
        // The two pixels of slack at the left and top allow for rounding. At a scale of 0.5 the
        // area starts at (48, 48) and is 150 by 20 pixels.
        const QRect textArea(qRound(100 * scale) - 2, qRound(100 * scale) - 2, qRound(300 * scale),
                             qRound(40 * scale));
        QVERIFY(lowestInk(sheet.copy(textArea)) >= 0);
        // The spot three inches down must be blank, otherwise a sheet that is dark all over would
        // pass the check above.
        QVERIFY(lowestInk(sheet.copy(QRect(qRound(100 * scale), qRound(300 * scale), 100, 100))) < 0);
        if (qEnvironmentVariableIsSet("SNEDAR_SHOTS")) {
            f.grab().save(qEnvironmentVariable("SNEDAR_SHOTS") + "/preview.png");
            f.m_fitWidthButton->click();
            QTest::mouseClick(f.m_sheetView, Qt::LeftButton, {}, QPoint(200, 130));
            f.grab().save(qEnvironmentVariable("SNEDAR_SHOTS") + "/preview-zoom.png");
        }
    }

    void inputBoxesPrintOnePageAndRefuseNonNumbers() {
        auto d = makeDoc(3);
        snedar::Platform platform = fake.platform();
        // Must be set before the platform is handed to the printer below, since the page number is
        // asked through it.
        platform.input = &inputs;
        PagePrinter& p = *d.printer;
        auto device = std::make_unique<FixedSheet>();
        FixedSheet* sheet = device.get();
        PagePrinter printer(std::move(device), platform);
        printer.StartReport();
        // Page 1 comes from StartReport, so two more calls make three pages. They stay empty, as
        // only page numbers and jobs matter here.
        for (int i = 2; i <= 3; ++i)
            printer.NewPage();
        printer.FinishPages();
        Q_UNUSED(p);
        PrintPreview f(printer);
        f.resize(900, 700);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        inputs.answers = {QStringLiteral("x2")};
        f.m_printThisButton->click();
        QCOMPARE(inputs.asked,
                 QStringList{QString::fromUtf8("Напечатать страницу|Номер страницы (от 1 до 3):|1")});
        // A refused answer produces exactly this one message and no sheet.
        QCOMPARE(fake.messageTexts(),
                 std::vector<std::string>{"«x2» — не номер страницы. Введите целое число от 1 до 3."});
        QVERIFY(sheet->sheets.empty());

        inputs.answers = {QStringLiteral("2")};
        f.m_printThisButton->click();
        QCOMPARE(sheet->sheets.size(), std::size_t(1));
        QCOMPARE(sheet->ended, 1);
        // The preview stays usable: a second print opens a job of its own.
        inputs.answers = {QStringLiteral(" 3")};
        f.m_printThisButton->click();
        QCOMPARE(sheet->sheets.size(), std::size_t(2));
        QCOMPARE(sheet->ended, 2);
        // 9 is outside 1 to 3, and with that answer used up the next click finds none and counts
        // as cancelled. Neither may add a sheet to the two already there.
        inputs.answers = {QStringLiteral("9")};
        f.m_printThisButton->click();
        f.m_printThisButton->click(); // cancelled
        QCOMPARE(sheet->sheets.size(), std::size_t(2));
        QCOMPARE(f.m_pageNumber->text(), QString::fromUtf8("Страница 1 из 3"));

        // EMF pages: every page, named after the file chosen, with .emf, in the
        // folder chosen; nothing in the current folder; the user is told where.
        QTemporaryDir dir, current;
        const QString was = QDir::currentPath();
        // Moving to an empty folder makes a page written to the current folder by mistake show up.
        // The old folder is set again before the checks, because a failing check leaves the
        // function at once.
        QDir::setCurrent(current.path());
        fake.messages.clear();
        // Stands in for the file dialog, which would otherwise wait for a user.
        f.chooseEmfFile = [&] { return dir.filePath(QStringLiteral("Обед.emf")); };
        f.m_saveEmfButton->click();
        QDir::setCurrent(was);
        QCOMPARE(QDir(current.path()).entryList(QDir::Files), QStringList());
        const QStringList pages{QString::fromUtf8("Обед01.emf"), QString::fromUtf8("Обед02.emf"),
                                QString::fromUtf8("Обед03.emf")};
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), pages);
        QFile emf(dir.filePath(pages[1]));
        QVERIFY(emf.open(QIODevice::ReadOnly));
        // An EMF header carries the signature " EMF" in bytes 40 to 43, so the last four of the
        // first 44 bytes are compared.
        QCOMPARE(emf.read(44).mid(40), QByteArray(" EMF"));
        emf.close();
        QVERIFY(f.m_pageNumber->text().contains(dir.path()));
        QCOMPARE(fake.messageTexts().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(fake.messageTexts()[0]).contains(dir.path()));
        QVERIFY(QString::fromStdString(fake.messageTexts()[0])
                    .contains(QString::fromUtf8("Обед01.emf … Обед03.emf")));

        // Pages there already: asked first; "Отмена" keeps them.
        QFile::resize(dir.filePath(pages[0]), 0);
        fake.messages.clear();
        fake.confirmAnswers = {false};
        // Chosen without the extension this time, yet the same files are meant, so the question
        // about replacing them has to come.
        f.chooseEmfFile = [&] { return dir.filePath(QStringLiteral("Обед")); };
        f.m_saveEmfButton->click();
        QCOMPARE(fake.messageTexts().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(fake.messageTexts()[0]).contains(QString::fromUtf8("Заменить?")));
        QCOMPARE(QFileInfo(dir.filePath(pages[0])).size(), 0);
        f.m_saveEmfButton->click(); // OK this time
        QVERIFY(QFileInfo(dir.filePath(pages[0])).size() > 0);
        // The dialog cancelled: nothing.
        QDir(dir.path()).removeRecursively();
        f.chooseEmfFile = [] { return QString(); };
        f.m_saveEmfButton->click();
        QVERIFY(!QFileInfo::exists(dir.filePath(pages[0])));
    }

    void printingAllShowsProgressAndRestoresTheStatusAlsoOnFailure() {
        for (bool fail : {false, true}) {
            auto d = makeDoc(3);
            d.printer->FinishPages();
            PrintPreview f(*d.printer);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            // Page 2 is shown so that the status put back afterwards can be told from a plain
            // reset to page 1.
            f.ShowPage(2);
            QStringList seen;
            // Runs as the device takes a sheet, the moment at which the progress text should be on
            // display.
            d.sheet->onSheet = [&] { seen << f.m_pageNumber->text(); };
            // 3 makes the last of the three sheets fail, and 0 means that none does.
            d.sheet->failOnSheet = fail ? 3 : 0;
            f.m_printButton->click();
            QCOMPARE(f.m_pageNumber->text(), QString::fromUtf8("Страница 2 из 3"));
            QVERIFY(!d.sheet->jobOpen());
            if (!fail) {
                QCOMPARE(seen, (QStringList{QString::fromUtf8("Печать страницы 1 из 3"),
                                            QString::fromUtf8("Печать страницы 2 из 3"),
                                            QString::fromUtf8("Печать страницы 3 из 3")}));
                QCOMPARE(d.sheet->ended, 1);
                QCOMPARE(d.sheet->sheets.size(), std::size_t(3));
            } else {
                // Either way of closing is accepted, as long as the job is closed exactly once.
                QCOMPARE(d.sheet->ended + d.sheet->aborted, 1);
                // The fake is not renewed between the two passes, so a count of one also shows
                // that the successful pass gave no message.
                QCOMPARE(fake.messageTexts().size(), std::size_t(1));
            }
        }
        // A printer that cannot start output: the message, the job closed, the status back.
        auto d = makeDoc(2);
        // Set after makeDoc, so the pages are laid out normally and only the printing meets the
        // refusal.
        d.sheet->refuseOutput = true;
        d.printer->FinishPages();
        PrintPreview f(*d.printer);
        QVERIFY(!d.printer->PrintPage(1));
        QVERIFY(!d.sheet->jobOpen());
        QCOMPARE(f.m_pageNumber->text(), QString::fromUtf8("Страница 1 из 2"));
    }

    void closingThePreviewUnprintedLeavesNoFileAndPdfPagesReadBack() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        {
            PagePrinter p(std::make_unique<PdfDevice>(pdf, true), fake.platform());
            layOutComposed(p, lines(70, "line"));
            // ShowPreview blocks until its window closes, so the closing has to be queued
            // beforehand; the timer fires inside the preview's own event loop. The enclosing
            // braces destroy the printer before the folder is examined.
            QTimer::singleShot(0, [] {
                if (auto* w = QApplication::activeModalWidget())
                    w->close();
            });
            p.ShowPreview();
        }
        QVERIFY(!QFile::exists(pdf));
        // Hidden files are listed as well, so a temporary file left beside the target would be
        // noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);

        PagePrinter p(std::make_unique<PdfDevice>(pdf, true), fake.platform());
        layOutComposed(p, lines(70, "line"));
        QVERIFY(p.PrintAllPages());
        QVERIFY(QFile::exists(pdf));
        // The user is told where the pages went and may open the file at once.
        QCOMPARE(fake.messageTexts().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(fake.messageTexts()[0]).contains(pdf));
        QVERIFY(QString::fromStdString(fake.messageTexts()[0]).contains(QString::fromUtf8("Открыть")));
        QCOMPARE(fake.opened, std::vector<std::string>{pdf.toStdString()});
        const QString text = readPdfText(pdf);
        qsizetype at = 0;
        for (int i = 1; i <= 70; ++i) {
            at = text.indexOf(QStringLiteral("line %1\n").arg(i), at);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("line %1 missing").arg(i)));
        }
        // pdftotext ends each page with a form feed, so two of them mean two pages, in keeping
        // with the limit of 63 short lines.
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
    }

    void aRecipeIsPrintedAsItReads() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("recipe.pdf"));
        const std::string tip = std::string("  <Совет:> ") +
                                "свёклу для борща лучше запекать в духовке целиком, в кожуре, тогда она "
                                "сохранит и цвет, и сладость, и витамины, а бульон останется прозрачным";
        {
            PagePrinter p(std::make_unique<PdfDevice>(pdf), fake.platform());
            // The braces and angle brackets are the markup that must vanish from the print, while
            // the words inside them stay.
            layOutComposed(p, {cp1251("Борщ"), cp1251("  Свёкла {Свёкла отварная} 300 г"), cp1251(tip), "",
                               cp1251("Комментарий:"), cp1251("  Очень вкусно"), "", ""});
            QVERIFY(p.PrintAllPages());
        }
        QProcess bbox;
        bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        QVERIFY(bbox.waitForFinished(30000));
        const QString html = QString::fromUtf8(bbox.readAllStandardOutput());
        struct Word {
            QString text;
            double x, y, h;
        };
        QList<Word> words;
        // The groups are the left edge, the top, the bottom and the text; the right edge is
        // matched but not kept. The height is the bottom less the top.
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                           "yMax=\"([\\d.]+)\">([^<]*)</word>"));
        for (auto m = word.globalMatch(html); m.hasNext();) {
            const auto w = m.next();
            words.append({w.captured(4), w.captured(1).toDouble(), w.captured(2).toDouble(),
                          w.captured(3).toDouble() - w.captured(2).toDouble()});
        }
        // Without this, a pattern that matched nothing would let the loop below pass on an empty
        // list.
        QVERIFY(words.size() > 20);
        // The markup is not printed.
        for (const Word& w : words)
            QVERIFY2(!w.text.contains(QRegularExpression(QStringLiteral("[{}]|&lt;|&gt;"))),
                     qPrintable(w.text));
        QCOMPARE(words[0].text, QString::fromUtf8("Борщ"));
        QCOMPARE(words[1].text, QString::fromUtf8("Свёкла"));
        QCOMPARE(words[2].text, QString::fromUtf8("Свёкла"));
        QCOMPARE(words[3].text, QString::fromUtf8("отварная"));
        // The title stands out.
        QVERIFY2(words[0].h > words[1].h * 1.2, qPrintable(QString::number(words[0].h / words[1].h)));
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {pdf});
        QVERIFY(fonts.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(fonts.readAllStandardOutput()).contains(QStringLiteral("Bold")));
        // The tip wraps over several rows, each beginning under its first word,
        // which is indented past the title.
        qsizetype first = -1;
        for (qsizetype i = 0; i < words.size(); ++i)
            if (words[i].text == QString::fromUtf8("Совет:"))
                first = i;
        // -1 means that the tip's first word was not found, and 0 would make it the title.
        QVERIFY(first > 0);
        const double indent = words[first].x;
        QVERIFY(indent > words[0].x + 3);
        int rows = 1;
        for (qsizetype i = first + 1; i < words.size() && words[i].text != QString::fromUtf8("Комментарий:");
             ++i) {
            // A top more than 1 point below that of the word before starts a new row. For example,
            // going from 120 to 120.3 stays in the row, and going to 134 opens one, whose first
            // word must then stand within 1 point of the indent.
            if (words[i].y > words[i - 1].y + 1) {
                ++rows;
                QVERIFY2(
                    qAbs(words[i].x - indent) < 1.0,
                    qPrintable(
                        QStringLiteral("%1 at %2, not %3").arg(words[i].text).arg(words[i].x).arg(indent)));
            }
        }
        // A tip that fitted on one row would never reach the check of the indent, so at least two
        // rows are required.
        QVERIFY2(rows >= 2, qPrintable(QString::number(rows)));
    }

    void withoutAPrinterThePdfGoesToTheDocumentsFolder() {
        QTemporaryDir home;
        // Both variables are replaced so that the lookup reads the temporary home, and they are
        // put back at the end for whatever runs later in this process.
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
        QDir(home.path()).mkpath(".config");
        QFile dirs(home.filePath(".config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/"
                   "\xd0\x94\xd0\xbe\xd0\xba\xd1\x83\xd0\xbc\xd0\xb5\xd0\xbd\xd1\x82\xd1\x8b\"\n");
        dirs.close();
        // Named but not made: the home folder.
        QCOMPARE(documentsFolder(), home.path());
        QVERIFY(QDir(home.path()).mkdir(QString::fromUtf8("Документы")));
        const QString documents = home.filePath(QString::fromUtf8("Документы"));
        // The same call now gives another answer, so the folder has to be looked up anew each time
        // and not remembered.
        QCOMPARE(documentsFolder(), documents);
        QCOMPARE(QFileInfo(fallbackPdfPath(documentsFolder())).absolutePath(), documents);
        // Only a machine without printers falls back to the PDF file, so elsewhere this part is
        // skipped.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            auto device = systemPrintDevice();
            QCOMPARE(QFileInfo(device->outputFile()).absolutePath(), documents);
        }
        qputenv("HOME", oldHome);
        // qgetenv gives a null array for a variable that was not set. Writing that back would
        // leave it set but empty, so it is removed instead.
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
    }
};

QTEST_MAIN(PagePrinterTest)
#include "PagePrinterTest.moc"
