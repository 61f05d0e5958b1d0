/*
 * Drives the secrets page, the wait window and the start-up tip window with mouse and key events
 * and checks what they show. The secrets come from db/secret.db in an application folder built for
 * each test, and a fake platform answers the random draws, so a test can decide beforehand which
 * tip comes up. One test runs the whole main window, because the list is filled and emptied by
 * changing tabs; the others put a single widget on a fake page context. Widgets are found by
 * object name or through window members, so renaming either breaks the tests.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePageContext.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "support/ShownProgram.h"
#include "ui/FrameAnimation.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/StartupSecretWindow.h"
#include "ui/WaitWindow.h"
#include "ui/Wallpaper.h"
#include "ui/pages/SecretsPage.h"

using namespace snedar::test;

namespace {

using TestProgram = snedar::test::ShownProgram;

// Keeps row order and duplicates, so comparing the result also checks both.
QStringList texts(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Does nothing unless SNEDAR_SCREENSHOTS names a folder. The result of saving is ignored, so a
// picture that can't be written doesn't fail the test.
void save(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("SNEDAR_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// In secret.db a "####" line stands before each record and after the last; the first line of a
// record is its title and the rest its text. The four records are chosen for the tests: 1 and 3
// share a title, and 4 has "РИС" in capitals for the filter.
void buildInstallation(AppFolderBuilder& app) {
    app.installation()
        .volume("vol1.dat", {{"Борщ", {"Свёкла"}}})
        .lines("db/base.lst", {"Супы", " Борщ"})
        .lines("db/clovar.lst", {"борщ"})
        .lines("db/ingr.lst", {"Свёкла"})
        .lines("db/secret.db", {"####", "Как варить рис", "Промыть рис.", "Варить 20 минут.", "####",
                                "Соль в тесте", "Солить в конце.", "####", "Как варить рис", "Не мешать.",
                                "####", "РИСОВАЯ каша", "На молоке.", "####"});
}

// The order of the bases matters: the folder must be built before the program starts on
// app.path(). The form is fetched after both, and only then resized in the constructor body.
struct Fixture : snedar::test::BuiltFolder, snedar::test::RunningProgram {
    Fixture() : BuiltFolder(buildInstallation), RunningProgram(app.path()) { form->resize(900, 600); }
    MainWindow* form = program.mainWindow();
};

// The secrets page or a window of tips, on a fake page context: no main window.
struct Alone {
    // The context is made here and not in an initializer because the folder must have its files
    // first. It is declared last, so it is destroyed before the platform and the folder it was
    // given.
    Alone() {
        buildInstallation(app);
        context = std::make_unique<FakePageContext>(platform, app.path());
    }
    SecretsPage* showSecretsPage() {
        auto* page = new SecretsPage(*context, &context->window);
        context->showPage(page);
        page->reloadTitles(true); // as entering its tab does
        return page;
    }
    AppFolderBuilder app;
    FakePlatform fake;
    snedar::Platform platform = fake.platform();
    std::unique_ptr<FakePageContext> context;
};

} // namespace

// Qt Test runs the slots in the order declared. Each builds its own folder and windows, so none
// relies on what another left behind.
class SecretWindowsTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void secretsPageListsOnEntryAndShowsTheText();
    void filterIgnoresCase();
    void secretListsFollowTheKeyboard();
    void waitWindowShowsATipAndCancelSetsTheFlag();
    void startupWindowOutlineAndButtons();
    void startupWindowIsDraggedByItsBoard();
};

void SecretWindowsTest::secretsPageListsOnEntryAndShowsTheText() {
    Fixture f;
    auto* all = f.form->findChild<QListWidget*>("listbox13");
    QVERIFY(all);
    // The list is empty until its tab is entered, and leaving the tab empties it again, so the
    // later count of 4 proves a fresh fill rather than a leftover one.
    QCOMPARE(all->count(), 0);
    f.form->m_pages->setCurrentWidget(&f.form->secretsPage());
    QCOMPARE(texts(all),
             QStringList({u("Как варить рис"), u("Соль в тесте"), u("Как варить рис"), u("РИСОВАЯ каша")}));
    f.form->m_pages->setCurrentIndex(0);
    QCOMPARE(all->count(), 0);
    f.form->m_pages->setCurrentWidget(&f.form->secretsPage());
    QCOMPARE(all->count(), 4);

    // Two secrets of one title: both texts, one after the other.
    QTest::mouseClick(all->viewport(), Qt::LeftButton, {}, all->visualItemRect(all->item(2)).center());
    auto* memo = f.form->findChild<QPlainTextEdit*>("Memo11");
    // Row 2 is the second "Как варить рис", yet the text starts with record 1 and ends with "Не
    // мешать." from record 3: the choice goes by title, not by row, and the title itself isn't
    // repeated in the text.
    QCOMPARE(memo->toPlainText(), u("Промыть рис.\nВарить 20 минут.\nНе мешать."));
    QVERIFY(memo->isReadOnly());
    // No empty middle panel while no filter is typed.
    QVERIFY(f.form->findChild<QListWidget*>("ListBox17")->isHidden());
    save(f.form, "secrets");
}

void SecretWindowsTest::filterIgnoresCase() {
    Alone f;
    SecretsPage* page = f.showSecretsPage();
    auto* filter = page->findChild<QLineEdit*>("Edit8");
    auto* filtered = page->findChild<QListWidget*>("ListBox17");
    // "рис" is found in both "Как варить рис" and in "РИСОВАЯ каша", but not in "Соль в тесте",
    // which leaves three rows of four.
    typeKeys(filter, u("рис"));
    QVERIFY(!filtered->isHidden());
    const QStringList small = texts(filtered);
    QCOMPARE(small, QStringList({u("Как варить рис"), u("Как варить рис"), u("РИСОВАЯ каша")}));
    // Emptying the filter must both clear and hide the list, so that typing "РИС" next starts from
    // nothing and has to find the same three rows by itself.
    filter->clear();
    QCOMPARE(filtered->count(), 0);
    QVERIFY(filtered->isHidden());
    typeKeys(filter, u("РИС"));
    QCOMPARE(texts(filtered), small);
    QTest::mouseClick(filtered->viewport(), Qt::LeftButton, {},
                      filtered->visualItemRect(filtered->item(2)).center());
    // Row 2 of the filtered list is record 4, while row 2 of the full list is record 3. Getting
    // "На молоке." shows that the row clicked is taken from the filtered list.
    QCOMPARE(page->findChild<QPlainTextEdit*>("Memo11")->toPlainText(), u("На молоке."));
    save(&f.context->window, "secrets-filter");
}

void SecretWindowsTest::secretListsFollowTheKeyboard() {
    Alone f;
    // Keyboard focus needs an active window, so the window is shown and waited for before the page
    // is put in it.
    f.context->window.show();
    f.context->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.context->window));
    SecretsPage* page = f.showSecretsPage();
    auto* all = page->findChild<QListWidget*>("listbox13");
    auto* memo = page->findChild<QPlainTextEdit*>("Memo11");
    // Tabbing in chooses nothing; the arrow key does.
    all->setFocus(Qt::TabFocusReason);
    QVERIFY(memo->toPlainText().isEmpty());
    QTest::keyClick(all, Qt::Key_Down);
    // Row 1, not row 0: on focus Qt makes the first row current without selecting it, so the first
    // Down moves on to the second. That is why the memo was still empty before the key.
    QCOMPARE(all->currentRow(), 1);
    QCOMPARE(memo->toPlainText(), u("Солить в конце."));
}

void SecretWindowsTest::waitWindowShowsATipAndCancelSetsTheFlag() {
    Alone f;
    // Must be set before the window is made, because the constructor already draws the first tip.
    f.fake.randomAnswers = {1};
    // The window keeps a pointer to this flag, so it is declared first and outlives the window.
    bool abort = false;
    WaitWindow wait(*f.context);
    wait.setAbortFlag(&abort);
    QCOMPARE(wait.windowTitle(), u("Ждите, идет поиск ...."));
    QCOMPARE(wait.size(), QSize(341, 228));
    QCOMPARE(wait.m_progress->geometry(), QRect(0, 0, 33, 193));
    QCOMPARE(wait.m_progress->orientation(), Qt::Vertical);
    QCOMPARE(wait.m_tipHeading->text(), u("А знаете ли Вы:"));
    QCOMPARE(wait.m_cancelButton->text(), u("Отмена"));
    QCOMPARE(wait.m_cancelButton->geometry(), QRect(232, 200, 107, 25));
    QCOMPARE(wait.m_animation->frameCount(), 4);
    // A tip at once: record 2 of the file (a draw of 1 from 0..bound-2, plus one).
    QCOMPARE(wait.m_secretText->toPlainText(), u("Соль в тесте\nСолить в конце."));
    QCOMPARE(wait.m_progressTimer.interval(), 6000);
    wait.setMaximum(40);
    wait.setPosition(10);
    QCOMPARE(wait.m_progress->maximum(), 40);
    QCOMPARE(wait.m_progress->value(), 10);
    wait.show();
    QVERIFY(wait.m_progressTimer.isActive());
    f.fake.randomAnswers = {0};
    // Called directly to save waiting out the interval of 6000 ms. The draw of 0 gives record 1,
    // with its title above the two lines of text.
    wait.Timer1Timer();
    QCOMPARE(wait.m_secretText->toPlainText(), u("Как варить рис\nПромыть рис.\nВарить 20 минут."));
    save(&wait, "wait-window");

    // Cancel only asks the search to stop: it raises the flag and halts the change of tips, but
    // leaves the window open.
    QTest::mouseClick(wait.m_cancelButton, Qt::LeftButton);
    QVERIFY(abort);
    QVERIFY(!wait.m_progressTimer.isActive());
    QVERIFY(wait.isVisible()); // the search closes it, not the button
}

void SecretWindowsTest::startupWindowOutlineAndButtons() {
    Alone f;
    // A draw of 3 picks record 4, the last one.
    f.fake.randomAnswers = {3};
    // On the heap because the window frees itself after its close button; the QPointer turns null
    // then, which the end of the test waits for.
    QPointer<StartupSecretWindow> w = new StartupSecretWindow(*f.context);
    QCOMPARE(w->size(), QSize(486, 298));
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRegion outline = StartupSecretWindow::outline();
    // The first two points are opposite corners of the board: it starts at 32,40 and measures 417
    // by 209, so its last pixel is 448,248 (32+417-1, 40+209-1). The others probe the irregular
    // shape around it.
    for (QPoint in : {QPoint(32, 40), QPoint(448, 248), QPoint(8, 40), QPoint(16, 56), QPoint(480, 50),
                      QPoint(60, 280), QPoint(440, 100)})
        QVERIFY2(outline.contains(in), qPrintable(QString("%1,%2").arg(in.x()).arg(in.y())));
    // The window's own corners, such as 485,297 in a size of 486 by 298, lie outside the outline,
    // and so do gaps along its edges.
    for (QPoint out : {QPoint(0, 0), QPoint(485, 297), QPoint(5, 150), QPoint(200, 10), QPoint(200, 290),
                       QPoint(470, 150)})
        QVERIFY2(!outline.contains(out), qPrintable(QString("%1,%2").arg(out.x()).arg(out.y())));
    QCOMPARE(w->m_board->geometry(), QRect(32, 40, 417, 209));
    QVERIFY(!w->m_board->picture().isNull());
    QCOMPARE(w->m_secretText->geometry(), QRect(152, 8, 257, 185));
    QCOMPARE(w->m_secretText->toPlainText(), u("РИСОВАЯ каша\nНа молоке."));
    // Each button has a pair of picture numbers, 0 and 1 for close, 2 and 3 for next; the odd one
    // shows while the mouse button is down.
    QCOMPARE(w->closePicture(), 0);
    QCOMPARE(w->nextPicture(), 2);
    QCOMPARE(w->m_closeButton->cursor().shape(), Qt::PointingHandCursor);
    w->show();
    save(w, "startup-window");

    f.fake.randomAnswers = {1};
    QTest::mousePress(w->m_nextButton, Qt::LeftButton);
    QCOMPARE(w->nextPicture(), 3);
    QCOMPARE(w->m_nextButton->pixmap().toImage(), w->buttonPicture(3).toImage());
    QTest::mouseRelease(w->m_nextButton, Qt::LeftButton);
    QCOMPARE(w->nextPicture(), 2);
    QCOMPARE(w->m_secretText->toPlainText(), u("Соль в тесте\nСолить в конце."));

    QTest::mousePress(w->m_closeButton, Qt::LeftButton);
    QCOMPARE(w->closePicture(), 1);
    QVERIFY(w->isVisible());
    // Closing waits for the release; after the press alone the window is still visible. The check
    // that follows runs the event loop, since the window need not be gone when the release
    // returns.
    QTest::mouseRelease(w->m_closeButton, Qt::LeftButton);
    QTRY_VERIFY(w.isNull()); // closed and freed
}

void SecretWindowsTest::startupWindowIsDraggedByItsBoard() {
    Alone f;
    QPointer<StartupSecretWindow> w = new StartupSecretWindow(*f.context);
    w->move(100, 100);
    w->show();
    const QPoint start = w->pos();
    QTest::mousePress(w->m_board, Qt::LeftButton, {}, QPoint(300, 200));
    // Built by hand so that it carries the left button as held, with matching local and global
    // positions. It is sent straight to the board, so the window has moved by the next line: from
    // 300,200 to 320,215 is 20 right and 15 down.
    QMouseEvent move(QEvent::MouseMove, QPointF(320, 215), w->m_board->mapToGlobal(QPointF(320, 215)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->m_board, &move);
    QCOMPARE(w->pos(), start + QPoint(20, 15));
    QTest::mouseRelease(w->m_board, Qt::LeftButton, {}, QPoint(320, 215));
    w->close();
}

QTEST_MAIN(SecretWindowsTest)
#include "SecretWindowsTest.moc"
