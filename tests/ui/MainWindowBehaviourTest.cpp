/*
 * Runs the program on a small made-up installation and checks its main window by what a user would
 * meet: texts, clicks, column and pane widths, messages, and the files left behind. Each test
 * fills a folder, starts a Running on its path and looks at the widgets through run.form(), while
 * run.fake holds the messages and the addresses sent to the desktop. Files read at start must be
 * written before the Running is made. What a close saves is read after that object's scope has
 * ended, and a second Running on the same folder plays the restart.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>
#include <sys/stat.h>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "support/ShownProgram.h"
#include "ui/ColorMemo.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/pages/AdditivesPage.h"
#include "ui/pages/PrintPage.h"
#include "ui/pages/WeightsPage.h"

using namespace snedar::test;

namespace {

using TestProgram = snedar::test::ShownProgram;

void buildInstallation(AppFolderBuilder& app) {
    // In secret.db the line after each #### is a title, and the text before the first mark belongs
    // to none, which gives three titles.
    app.installation()
        .lines("db/links.inf", {"Сайт программы:", "<http://example.org/snedar>",
                                "Почта: <snedar@example.org>", "<rm -rf ~>"})
        .lines("db/corp.inf", {"Права принадлежат авторам.", "<http://example.org>"})
        .lines("db/secret.db", {"вступление", "####", "Как варить бульон", "Кипятить.", "####", "Соль",
                                "Солить в конце.", "####", "Последний"});
}

using Running = snedar::test::RunningProgram;

void showPage(QTabWidget* tabs, const char* caption) {
    // QVERIFY2 returns from this helper only: after a failure the calling test is marked failed
    // but runs on, still on the earlier page.
    QVERIFY2(snedar::test::showTab(tabs, caption), caption);
}

QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Clicks the character at position offset of line lineNo of a text view.
void clickText(QPlainTextEdit* view, int lineNo, int offset) {
    QTextCursor c(view->document()->findBlockByNumber(lineNo));
    c.setPosition(c.block().position() + offset);
    QRect r = view->cursorRect(c);
    // The cursor rectangle stands at the left edge of the character; three pixels to the right
    // falls on the character itself.
    QPoint at(r.left() + 3, r.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

class MainWindowBehaviourTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void settingsPageShowsTheCountAndTheFlag();
    void secretTitlesLiveOnlyWhileTheirPageIsActive();
    void missingSecretsAreReported();
    void aboutSubPagesReloadTheCopyright();
    void linksOpenThroughTheShellAndTheirBracketsVanish();
    void eachHelpButtonOpensItsOwnPage();
    void gridColumnsFollowTheWindow();
    void ratedGridAndSecretsFieldFollowTheirSplitters();
    void closeWithAReadOnlyIniStillSavesTheMarks();
    void closeLeavesFilesThatHoldTheStateAlone();
    void printListSurvivesARestart();
    void windowPlacementIsRememberedBesideTheIni();
    void listPanesWidenWithTheWindow();
    void aWindowThatStartsWideGivesTheTreeItsShare();
};

void MainWindowBehaviourTest::settingsPageShowsTheCountAndTheFlag() {
    AppFolderBuilder app;
    buildInstallation(app);
    // Four lines of the catalog, two of them recipes.
    app.lines("db/base.lst", {"Супы", " Борщ", " Щи", "Пустой раздел"}).bytes("db/savable.inf", "");
    Running run(app.path());
    MainWindow* form = run.form();
    // Changed after the start but before the page is shown, so the box can be checked only if it
    // takes its state from the settings as they are then.
    form->settings().secretAtStart = true;
    showPage(form->m_pages, "Настройки");
    QCOMPARE(form->size(), QSize(656, 523)); // the servers group takes no height of its own
    // The two indented lines are the recipes; the unindented ones are headings and do not count,
    // even the one with nothing under it.
    QCOMPARE(form->findChild<QLabel*>("CountLine1")->text(), u(" Сейчас в базе данных 2 рецепта"));
    QCOMPARE(form->findChild<QLabel*>("CountLine2")->text(),
             u(" На 1 апреля 2001 г. должно быть не менее 13300 рецептов"));
    QCOMPARE(form->findChild<QLabel*>("AppFolderLine")->text(), QString::fromStdString(app.path()));
    auto* box = form->findChild<QCheckBox*>("CheckBox1");
    QVERIFY(box->isChecked());
    // The click runs its handlers before it returns, so the setting can be read back at once.
    box->click();
    QVERIFY(!form->settings().secretAtStart);
}

void MainWindowBehaviourTest::secretTitlesLiveOnlyWhileTheirPageIsActive() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    MainWindow* form = run.form();
    auto* titles = form->findChild<QListWidget*>("listbox13");
    QVERIFY(titles);
    const QStringList expected = {u("Как варить бульон"), u("Соль"), u("Последний")};
    showPage(form->m_pages, "Секреты");
    QCOMPARE(items(titles), expected);
    showPage(form->m_pages, "Таблицы");
    // Leaving the page empties the list, so the second visit has to fill it again and must give
    // the same titles in the same order.
    QCOMPARE(titles->count(), 0);
    showPage(form->m_pages, "Секреты");
    QCOMPARE(items(titles), expected);
    QVERIFY(run.fake.messages.empty());
}

void MainWindowBehaviourTest::missingSecretsAreReported() {
    AppFolderBuilder app;
    buildInstallation(app);
    std::filesystem::remove(app.file("db/secret.db"));
    Running run(app.path());
    showPage(run.form()->m_pages, "Секреты");
    QCOMPARE(run.form()->findChild<QListWidget*>("listbox13")->count(), 0);
    // Exactly one message for the start and the visit together. The check also guards the index on
    // the next line, as a failed QCOMPARE leaves the test.
    QCOMPARE(run.fake.messages.size(), std::size_t(1));
    QVERIFY(run.fake.messageTexts()[0].find("secret.db") != std::string::npos);
}

void MainWindowBehaviourTest::aboutSubPagesReloadTheCopyright() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    MainWindow* form = run.form();
    auto* memo = form->findChild<ColorMemo*>("memo16");
    showPage(form->m_pages, "О программе");
    showPage(form->m_aboutPages, "Копирайты");
    QCOMPARE(memo->toPlainText(), u("Права принадлежат авторам.\n<http://example.org>"));
    // Rewritten while the program runs: the memo can show the new text only if a change of
    // sub-page reads the file again.
    app.lines("db/corp.inf", {"Новый текст"});
    showPage(form->m_aboutPages, "Ссылки");
    QCOMPARE(memo->toPlainText(), u("Новый текст"));
    std::filesystem::remove(app.file("db/corp.inf"));
    showPage(form->m_aboutPages, "Программа");
    // When the file cannot be read, the memo keeps its last text and one message names the file.
    QCOMPARE(memo->toPlainText(), u("Новый текст"));
    QCOMPARE(run.fake.messages.size(), std::size_t(1));
    QVERIFY(run.fake.messageTexts()[0].find("corp.inf") != std::string::npos);
}

void MainWindowBehaviourTest::linksOpenThroughTheShellAndTheirBracketsVanish() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    MainWindow* form = run.form();
    showPage(form->m_pages, "О программе");
    showPage(form->m_aboutPages, "Ссылки");
    auto* links = form->findChild<ColorMemo*>("ColorMemo3");
    // Waits with the event loop running, since the formats and click positions below need the view
    // shown and laid out.
    QTRY_VERIFY(links->isVisible());

    // The brackets take the background colour.
    const QTextBlock line = links->document()->findBlockByNumber(1);
    const QColor background = links->palette().color(QPalette::Base);
    bool bracketHidden = false, linkUnderlined = false;
    // These are the extra formats laid over the line for display, not part of the document: the
    // bracket stays in the text at position 0 and is only painted in the background colour, and
    // the link starts at position 1.
    for (const auto& range : line.layout()->formats()) {
        if (range.start == 0 && range.length == 1)
            bracketHidden = range.format.foreground().color() == background;
        if (range.start == 1)
            linkUnderlined = range.format.fontUnderline();
    }
    QVERIFY(bracketHidden);
    QVERIFY(linkUnderlined);

    clickText(links, 1, 5);
    // The address is handed over without its brackets.
    QCOMPARE(run.fake.opened, std::vector<std::string>({"http://example.org/snedar"}));
    clickText(links, 0, 3); // plain text opens nothing
    {
        // Nor the empty room right of a link's line.
        QTextCursor c(links->document()->findBlockByNumber(1));
        // A lookup of the nearest character would snap this point to the end of the link, so the
        // view has to tell empty room from text.
        QTest::mouseClick(links->viewport(), Qt::LeftButton, {},
                          QPoint(links->viewport()->width() - 8, links->cursorRect(c).center().y()));
    }
    QCOMPARE(run.fake.opened.size(), std::size_t(1));
    // Offset 10 falls inside the mail address, past the word and the bracket at 7. The text holds
    // no scheme, so mailto: must be added on the way.
    clickText(links, 2, 10);
    QCOMPARE(run.fake.opened.back(), std::string("mailto:snedar@example.org"));
    // A link that is neither a web nor a mail address is not handed to the desktop.
    clickText(links, 3, 3);
    QCOMPARE(run.fake.opened.size(), std::size_t(2));

    // The copyright page's links go the same way.
    showPage(form->m_aboutPages, "Копирайты");
    auto* memo = form->findChild<ColorMemo*>("memo16");
    QTRY_VERIFY(memo->isVisible());
    clickText(memo, 1, 4);
    QCOMPARE(run.fake.opened.back(), std::string("http://example.org"));
}

void MainWindowBehaviourTest::eachHelpButtonOpensItsOwnPage() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    // Object name of each button and the page it must open; four of them share find.htm.
    const std::pair<const char*, const char*> buttons[] = {
        {"SpeedButton3", "catalog.htm"}, {"SpeedButton4", "user.htm"},     {"SpeedButton32", "ozen.htm"},
        {"SpeedButton33", "find.htm"},   {"SpeedButton22", "find.htm"},    {"SpeedButton34", "find.htm"},
        {"SpeedButton49", "find.htm"},   {"SpeedButton50", "print.htm"},   {"SpeedButton51", "slov.htm"},
        {"SpeedButton27", "e.htm"},      {"SpeedButton41", "reiting.htm"}, {"SpeedButton55", "setting.htm"},
    };
    // Each page holds its own name as text, so finding that name in the window shows that this
    // very page was loaded. Writing find.htm four times gives the same content each time.
    for (const auto& [name, page] : buttons)
        app.lines(std::string("html/") + page,
                  {std::string("<html><body><p>") + page + "</p></body></html>"});
    QStringList missing;
    for (const auto& [name, page] : buttons) {
        auto* b = run.form()->findChild<QAbstractButton*>(name);
        if (!b) {
            // Collected instead of failing at once, so that the check at the end can name the
            // absent buttons together.
            missing << name;
            continue;
        }
        // click() works on a hidden button too, so the pages that carry the buttons need not be
        // opened first.
        b->click();
        // In the program's own help window, no browser.
        snedar::ui::HelpWindow* help = run.form()->helpWindow();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->shownFile(), QString::fromStdString(app.path() + "/html/" + page));
        QVERIFY(help->m_browser->toPlainText().contains(QString::fromLatin1(page)));
    }
    QVERIFY(run.fake.opened.empty());
    auto* link = run.form()->findChild<QAbstractButton*>("SpeedButton27");
    QVERIFY(link);
    QCOMPARE(link->text(), u("Пищевые добавки"));
    QVERIFY2(missing.isEmpty(), qPrintable("help buttons not on their pages: " + missing.join(", ")));
}

void MainWindowBehaviourTest::gridColumnsFollowTheWindow() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    MainWindow* form = run.form();
    showPage(form->m_pages, "Таблицы");
    auto* codes = form->findChild<QTableWidget*>("SGecod");
    auto* weights = form->findChild<QTableWidget*>("NewTab");
    // The window first grows and then shrinks, so the columns are checked in both directions.
    for (QSize size : {QSize(900, 600), QSize(700, 500)}) {
        form->resize(size);
        showPage(form->m_tablePages, "-номера");
        // Column 1 takes what the two fixed amounts leave: a grid 600 wide gives 600 - 30 - 137 =
        // 433. The new width may come only after events have run, hence the retry.
        QTRY_COMPARE(codes->columnWidth(1), codes->width() - 30 - 137);
        showPage(form->m_tablePages, "Совр. таблица весов");
        // The same rule with 211 taken by the other columns: at 600 wide, column 0 gets 359. The
        // 64 in the sum is column 3, which keeps its width.
        QTRY_COMPARE(weights->columnWidth(0), weights->width() - 30 - (66 + 81 + 64));
        QCOMPARE(weights->columnWidth(3), 64);
    }
    // Despite its name this is the width at the smaller window, 700, where the loop ended; at 1000
    // the column must be wider.
    const int wide = weights->columnWidth(0);
    form->resize(1000, 600);
    QTRY_VERIFY(weights->columnWidth(0) > wide);
}

// Moves the handle after pane 0 of a splitter by dx, as a drag does.
void dragSplitter(QSplitter* splitter, int dx) {
    QList<int> sizes = splitter->sizes();
    // What one pane gains the next one loses, so the total stays: 200 and 400 moved by 60 become
    // 260 and 340. The splitter must have at least two panes.
    sizes[0] += dx;
    sizes[1] -= dx;
    splitter->setSizes(sizes);
    QApplication::processEvents();
    // setSizes does not emit splitterMoved, as a real drag would, so it is sent by hand once the
    // new layout is in place. Handle 1 is the one between panes 0 and 1.
    emit splitter->splitterMoved(sizes[0], 1);
}

void MainWindowBehaviourTest::ratedGridAndSecretsFieldFollowTheirSplitters() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    MainWindow* form = run.form();
    auto* rated = form->findChild<QTableView*>("SGoz");
    auto* ratedSplitter = form->findChild<QSplitter*>("Splitter2");
    QVERIFY(rated && ratedSplitter);
    showPage(form->m_recipePages, "Оцененные блюда");
    // The second move starts where the first ended, so the handle finishes 30 to the left of its
    // first place.
    for (int dx : {60, -90}) {
        dragSplitter(ratedSplitter, dx);
        // Column 1 fills what column 0 and 25 pixels leave: a grid 400 wide with a first column of
        // 100 gives 275.
        QTRY_COMPARE(rated->columnWidth(1), rated->width() - rated->columnWidth(0) - 25);
    }

    auto* edit = form->findChild<QWidget*>("Edit8");
    QVERIFY(edit);
    QSplitter* secretsSplitter = nullptr;
    QWidget* panel = edit;
    // Climbs until the parent is a splitter. The panel is then the pane that holds the field,
    // whose width the last check needs; with no splitter above, the pointer stays null and the
    // next check fails.
    while (panel->parentWidget() && !(secretsSplitter = qobject_cast<QSplitter*>(panel->parentWidget())))
        panel = panel->parentWidget();
    QVERIFY(secretsSplitter);
    showPage(form->m_pages, "Секреты");
    dragSplitter(secretsSplitter, 40);
    // The field follows its pane: a pane 300 wide gives a field of 280.
    QTRY_COMPARE(edit->width(), panel->width() - 20);
}

void MainWindowBehaviourTest::closeWithAReadOnlyIniStillSavesTheMarks() {
    AppFolderBuilder app;
    buildInstallation(app);
    app.lines("db/user.inf", {"[checkpoint]", "1", "[END checkpoint]"});
    {
        Running run(app.path());
        // The marks were read at start; what is on disk now must come from the close.
        std::filesystem::remove(app.file("db/user.inf"));
        ::chmod(app.file("snedar.ini").c_str(), 0444);
        // Changes a setting, so that the close has something to write to the file that has just
        // been made read-only.
        run.form()->findChild<QCheckBox*>("CheckBox2")->click();
        run.form()->close();
    }
    ::chmod(app.file("snedar.ini").c_str(), 0644);
    // The settings file keeps its old two lines byte for byte and no temporary file stays behind,
    // yet the marks removed after the start are back on disk: a failure on the first file must not
    // stop the second.
    QCOMPARE(app.read("snedar.ini"), snedar::test::crlf({"0", "0"}));
    QVERIFY(!app.exists("snedar.ini.tmp"));
    QCOMPARE(app.readLines("db/user.inf"),
             std::vector<std::string>({"[checkpoint]", "1", "[END checkpoint]"}));

    // Writable again: the settings are replaced whole, the marks after them.
    {
        Running run(app.path());
        run.form()->findChild<QCheckBox*>("CheckBox2")->click();
        run.form()->close();
    }
    // The two-line file has grown to the full five, with the clicked box as the 1 on the second
    // line.
    QCOMPARE(app.readLines("snedar.ini"),
             std::vector<std::string>({"0", "1", app.path() + "/images", "0", "1"}));
}

// Nothing changed since they were written: the close rewrites neither file,
// so it waits for no disk.
void MainWindowBehaviourTest::closeLeavesFilesThatHoldTheStateAlone() {
    AppFolderBuilder app;
    buildInstallation(app);
    // Both files are given just the form in which a close would write them; otherwise the close
    // would have a reason to replace them.
    app.lines("snedar.ini", {"0", "0", app.path() + "/images", "0", "1"});
    app.lines("db/user.inf", {"[checkpoint]", "2", "[END checkpoint]"});
    struct stat ini {
    }, marks{};
    {
        Running run(app.path());
        // Taken after the start, so that only the close can account for a difference.
        QCOMPARE(::stat(app.file("snedar.ini").c_str(), &ini), 0);
        QCOMPARE(::stat(app.file("db/user.inf").c_str(), &marks), 0);
        run.form()->close();
    }
    struct stat iniAfter {
    }, marksAfter{};
    QCOMPARE(::stat(app.file("snedar.ini").c_str(), &iniAfter), 0);
    QCOMPARE(::stat(app.file("db/user.inf").c_str(), &marksAfter), 0);
    // Replacing a file by a new one gives it another inode number, so an equal number means the
    // same file is still in place.
    QCOMPARE(iniAfter.st_ino, ini.st_ino);
    QCOMPARE(marksAfter.st_ino, marks.st_ino);

    // A file that differs in its line ends is rewritten whole.
    app.bytes("db/user.inf", "[checkpoint]\n2\n[END checkpoint]\n");
    {
        Running run(app.path());
        run.form()->close();
    }
    // The mark is still 2, but the bytes differed: what counts is the content as it would be
    // written, line ends included.
    QCOMPARE(app.read("db/user.inf"), std::string("[checkpoint]\r\n2\r\n[END checkpoint]\r\n"));
}

void MainWindowBehaviourTest::printListSurvivesARestart() {
    AppFolderBuilder app;
    buildInstallation(app);
    {
        Running run(app.path());
        // Titles are passed in as Windows-1251 bytes, while the list widget below shows them
        // decoded.
        run.form()->printPage().addTitle(snedar::cp1251("Щи"));
        run.form()->printPage().addTitle(snedar::cp1251("Борщ"));
        // On disk as soon as it changes: a program killed now keeps the list.
        QTRY_COMPARE(app.readLines("print.lst"), std::vector<std::string>({"Щи", "Борщ"}));
    }
    {
        Running run(app.path());
        // Read back by a new program after the first has gone, in the order in which they were
        // added.
        QCOMPARE(items(run.form()->findChild<QListWidget*>("PrintList")), QStringList({u("Щи"), u("Борщ")}));
        run.form()->findChild<QAbstractButton*>("SpeedButton20")->click(); // clear
        // Clearing must reach the file as well, or the next start would bring the titles back.
        QTRY_COMPARE(app.readLines("print.lst"), std::vector<std::string>());
    }
    Running run(app.path());
    QCOMPARE(run.form()->findChild<QListWidget*>("PrintList")->count(), 0);
}

void MainWindowBehaviourTest::windowPlacementIsRememberedBesideTheIni() {
    AppFolderBuilder app;
    buildInstallation(app);
    app.lines("snedar.ini", {"0", "0", app.path() + "/images", "0", "1"});
    {
        Running run(app.path());
        QCOMPARE(run.form()->size(), QSize(656, 523)); // the first time, as it always was
        run.form()->resize(900, 640);
        run.form()->close();
    }
    {
        Running run(app.path());
        // The size must come from what the first run left, as the program starts at 656 by 523
        // without it.
        QCOMPARE(run.form()->size(), QSize(900, 640));
        run.form()->showMaximized();
        QTRY_VERIFY(run.form()->isMaximized());
        run.form()->close();
    }
    {
        Running run(app.path());
        QTRY_VERIFY(run.form()->isMaximized());
        run.form()->showNormal();
        // The window was closed maximised, yet its normal size is still 900 by 640: both the state
        // and the size to return to have to be remembered.
        QTRY_COMPARE(run.form()->size(), QSize(900, 640));
        run.form()->close();
    }
    QVERIFY(app.exists("window.ini"));
    // The settings file keeps its five lines and nothing else.
    QCOMPARE(app.readLines("snedar.ini"),
             std::vector<std::string>({"0", "0", app.path() + "/images", "0", "1"}));
}

void MainWindowBehaviourTest::listPanesWidenWithTheWindow() {
    AppFolderBuilder app;
    buildInstallation(app);
    Running run(app.path());
    MainWindow* form = run.form();
    form->resize(656, 523);
    const char* names[] = {"Splitter1",  "Splitter6", "Splitter12", "RandomSplitter",
                           "Splitter19", "Splitter2", "Splitter13", "Splitter20"};
    // Each splitter measured on its page, shown as the user would see it.
    auto firstPanes = [&] {
        std::vector<int> widths;
        for (const char* name : names) {
            auto* splitter = form->findChild<QSplitter*>(name);
            // Walks up from the splitter and, for each widget that is the page of some tab widget,
            // brings that page to the front. Inner tabs are switched before the outer ones, and in
            // the end the splitter itself is showing.
            for (QWidget* w = splitter; w && w != form; w = w->parentWidget()) {
                for (QWidget* up = w->parentWidget(); up && up != form; up = up->parentWidget()) {
                    // A tab widget keeps its pages in an inner stack, so it is not the page's
                    // direct parent and has to be searched for higher up. indexOf is negative for
                    // anything that is not itself a page.
                    if (auto* tabs = qobject_cast<QTabWidget*>(up); tabs && tabs->indexOf(w) >= 0) {
                        tabs->setCurrentWidget(w);
                        break;
                    }
                }
            }
            // A page that was hidden gets its layout only once it shows, so the events must run
            // before the sizes are read.
            QApplication::processEvents();
            // An absent splitter counts as -1, which fails the check for a width above zero and is
            // reported by its name.
            widths.push_back(splitter ? splitter->sizes().value(0) : -1);
        }
        return widths;
    };
    const std::vector<int> before = firstPanes();
    form->resize(1500, 900);
    const std::vector<int> after = firstPanes();
    for (std::size_t i = 0; i < before.size(); ++i) {
        QVERIFY2(before[i] > 0, names[i]);
        // A first pane 180 wide at the small size must have at least 281 at the large one.
        QVERIFY2(after[i] > before[i] + 100, names[i]); // a maximised window gives the lists room too
    }
}

// The tree's share of a wide window does not depend on whether the window grew
// to it or came back at that size from its remembered placement.
void MainWindowBehaviourTest::aWindowThatStartsWideGivesTheTreeItsShare() {
    AppFolderBuilder app;
    buildInstallation(app);
    const char* names[] = {"Splitter1", "OldTablesSplitter"};
    auto paneOf = [](MainWindow* form, const char* name) {
        auto* splitter = form->findChild<QSplitter*>(name);
        QApplication::processEvents();
        return splitter ? splitter->sizes().value(0) : -1;
    };
    std::vector<int> grown;
    {
        Running run(app.path());
        run.form()->resize(656, 523);
        // Lets the small size take effect first, so that the window really grows to 1500 and does
        // not begin there.
        QApplication::processEvents();
        run.form()->resize(1500, 900);
        for (const char* name : names)
            grown.push_back(paneOf(run.form(), name));
    } // the close remembers the placement
    Running again(app.path());
    // The comparison means something only if the second start came up at the remembered width.
    QCOMPARE(again.form()->width(), 1500);
    for (std::size_t i = 0; i < grown.size(); ++i) {
        const int started = paneOf(again.form(), names[i]);
        // Small differences in rounding are allowed: a pane that grew to 420 may start anywhere
        // from 412 to 428.
        QVERIFY2(
            std::abs(started - grown[i]) <= 8,
            qPrintable(QStringLiteral("%1: %2 grown, %3 started").arg(names[i]).arg(grown[i]).arg(started)));
    }
}

// Supplies main with a QApplication and runs the slots. The moc file has to follow the class, as
// the class is declared in this source and not in a header.
QTEST_MAIN(MainWindowBehaviourTest)
#include "MainWindowBehaviourTest.moc"
