/*
 * Drives the help window over a folder of HTML pages with simulated mouse clicks, then checks
 * which file it shows, its title and its text. One test writes its own small pages and follows
 * their links, the other turns through the pages kept in the source tree. The window is given the
 * shell of a FakePlatform, whose opened list collects the addresses that leave the window, so the
 * tests can tell a page change from a link passed to the desktop.
 */
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "ui/HelpWindow.h"

using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;
using snedar::ui::HelpWindow;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Clicks the first link whose text is given, as the mouse would.
bool clickLink(QTextBrowser* browser, const QString& text) {
    QTextDocument* doc = browser->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // A fragment is a run of characters sharing one format, so a caption is found only if
            // it lies within a single fragment. A part of the caption is enough to match.
            if (!f.charFormat().isAnchor() || !f.text().contains(text))
                continue;
            QTextCursor c(doc);
            // One past the start puts the cursor between the first and second characters, so the
            // click lands inside the link and not on its left edge. cursorRect answers in viewport
            // coordinates, hence the click on the viewport; nothing scrolls, so the link must
            // already be in view.
            c.setPosition(f.position() + 1);
            const QRect r = browser->cursorRect(c);
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, r.center());
            return true;
        }
    }
    return false;
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT
private slots:
    void linksAreFollowedInsideAndOutsideLinksGoToTheDesktop() {
        AppFolderBuilder app;
        app.lines("html/index.htm", {"<html><head><title>Введение</title></head><body>",
                                     "<p><a href=\"find.htm#ingr\">Поиск</a></p>",
                                     "<p><a href=\"http://example.org/\">Сайт</a> "
                                     "<a href=\"mailto:snedar@example.org\">Почта</a> "
                                     "<a href=\"gone.htm\">Нет такой</a></p></body></html>"});
        // An older installation's page in Windows-1251, named in upper case.
        app.bytes(
            "html/FIND.HTM",
            snedar::cp1251("<html><head><meta charset=\"windows-1251\"><title>Поиск</title></head><body>"
                           "<p>Полный поиск по базе</p><h2 id=\"ingr\">Подбор по ингредиентам</h2>"
                           "<p><a href=\"index.htm\">Введение</a></p></body></html>"));
        FakePlatform fake;
        auto platform = fake.platform();
        HelpWindow w(QString::fromStdString(app.path() + "/html"), platform.shell);
        w.resize(700, 500);
        w.showPage(QStringLiteral("index.htm"));
        w.show();
        // Link positions come from the laid-out text, so the window must be on screen before
        // anything is clicked.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), u("Введение"));
        QVERIFY(!w.m_backButton->isEnabled());

        QVERIFY(clickLink(w.m_browser, u("Поиск")));
        // The link says find.htm#ingr while the file is FIND.HTM: the anchor must be cut off and
        // the name matched without regard to case, and shownFile gives the name as it is on disk.
        QCOMPARE(QFileInfo(w.shownFile()).fileName(), QStringLiteral("FIND.HTM"));
        // Finding the Cyrillic heading also proves that the page was decoded from Windows-1251.
        QVERIFY(w.m_browser->toPlainText().contains(u("Подбор по ингредиентам")));
        QCOMPARE(w.windowTitle(), u("Поиск"));
        QVERIFY(w.m_backButton->isEnabled());
        const QString dir = qEnvironmentVariable("SNEDAR_SCREENSHOTS");
        if (!dir.isEmpty())
            w.grab().save(dir + "/help-find.png");
        w.m_backButton->click();
        QCOMPARE(QFileInfo(w.shownFile()).fileName(), QStringLiteral("index.htm"));

        QVERIFY(clickLink(w.m_browser, u("Сайт")));
        QVERIFY(clickLink(w.m_browser, u("Почта")));
        // Both addresses arrive unchanged and in click order, while the page in the window stays.
        QCOMPARE(fake.opened, (std::vector<std::string>{"http://example.org/", "mailto:snedar@example.org"}));
        QCOMPARE(QFileInfo(w.shownFile()).fileName(), QStringLiteral("index.htm"));

        // A page that is not there says so in the window.
        QVERIFY(clickLink(w.m_browser, u("Нет такой")));
        QVERIFY(w.m_browser->toPlainText().contains(u("Страница справки не найдена")));
        QCOMPARE(fake.opened.size(), std::size_t(2));
    }

    void theShippedHelpReadsInTheWindow() {
        const QString html = QStringLiteral(SNEDAR_SOURCE_DIR "/data/html");
        FakePlatform fake;
        auto platform = fake.platform();
        HelpWindow w(html, platform.shell);
        w.resize(900, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString dir = qEnvironmentVariable("SNEDAR_SCREENSHOTS");
        for (const QString& page : QDir(html).entryList({QStringLiteral("*.htm")}, QDir::Files)) {
            w.showPage(page);
            QCOMPARE(QFileInfo(w.shownFile()).fileName(), page);
            // The page name is the failure message, since the loop would otherwise not tell which
            // page was too short.
            QVERIFY2(w.m_browser->toPlainText().size() > 200, qPrintable(page));
            QVERIFY2(!w.windowTitle().isEmpty(), qPrintable(page));
            // For find.htm the picture is help-find.png; with the variable unset nothing is
            // written.
            if (!dir.isEmpty())
                w.grab().save(dir + "/help-" + QFileInfo(page).baseName() + ".png");
        }
        QVERIFY(fake.opened.empty());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
