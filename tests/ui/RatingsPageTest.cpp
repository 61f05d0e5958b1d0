// The ratings page: the statistics built at start-up, the sort page, the
// recipe of a row and its rating; the exchange opened from the update page.
#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePageContext.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "ui/ColorMemo.h"
#include "ui/RatingDialog.h"
#include "ui/exchange/ExchangeWindow.h"
#include "ui/exchange/StatisticsModel.h"
#include "ui/pages/RatingsPage.h"
#include "ui/pages/UpdatePage.h"

using namespace snedar::test;

namespace {

// A rating file is named after its dish and holds points, votes and date. The averages are 7 / 2 =
// 3.5 for "Борщ" and 10 / 4 = 2.5 for "Уха" on server one, 3 for "Щи" and 1 for "Борщ" on server
// two. "Щи" waits in the inbound folder, two dishes share a date and the file on server two has
// none.
void buildInstallation(AppFolderBuilder& app) {
    app.installation()
        .volume("vol1.dat", {{"Борщ", {"Свёкла, капуста."}}, {"Уха", {"Рыба."}}})
        .lines("db/base.lst", {"Супы", " Борщ", " Уха"})
        .lines("db/ingr.lst", {"капуста"})
        .lines("server/one/Борщ", {"7", "2", "15.01.2001"})
        .lines("server/one/Уха", {"10", "4", "01.02.2001"})
        .lines("server/one/inbound/Щи", {"3", "1", "01.02.2001"})
        .lines("server/two/Борщ", {"1", "1"});
}

// The page alone, readied as the start-up readies it; its rating asked for
// opens the rating dialog as the main window opens it.
struct Fixture {
    Fixture() {
        buildInstallation(app);
        context = std::make_unique<FakePageContext>(platform, app.path());
        page = new RatingsPage(*context, &context->window);
        context->recipes.addView(snedar::ui::RecipeView::Ratings, page->m_recipe, page->m_comment);
        // The page only announces the title to rate; this connection opens the dialog. With page
        // as the context object, the connection ends when the page is destroyed.
        QObject::connect(page, &RecipePage::rateTitle, page, [this](const std::string& title) {
            (void)snedar::ui::RateDish(&context->window, app.path(), platform,
                                       title); // the dialog is the test
        });
        context->showPage(page);
        page->Splitter13Moved();
        // Moves the received files and takes up the list of servers, so it has to run before the
        // table is shown.
        page->StartStatObrab();
        page->showStartingTable();
        fake.messages.clear();
    }
    QWidget* window() { return &context->window; }
    AppFolderBuilder app;
    FakePlatform fake;
    snedar::Platform platform = fake.platform();
    std::unique_ptr<FakePageContext> context;
    RatingsPage* page = nullptr;

    // Gives each row as "title@server" from columns 0 and 4, in the order shown. The server is
    // needed because "Борщ" exists on both.
    QStringList titles() const {
        QStringList out;
        const auto& m = page->table();
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.data(m.index(r, 0), Qt::DisplayRole).toString() + "@" +
                       m.data(m.index(r, 4), Qt::DisplayRole).toString();
        return out;
    }
    // Goes to the sort page and back, since the return is what applies the option.
    void choose(const char* option) {
        page->m_views->setCurrentIndex(1);
        page->findChild<QRadioButton*>(option)->click();
        page->m_views->setCurrentIndex(0);
    }
};

} // namespace

class RatingsPageTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    // Covers what the start-up leaves behind: files moved, the date order shown, and the headings
    // of the five columns.
    void startUpMovesTheReceivedFilesAndShowsTheChosenOrder() {
        Fixture f;
        QVERIFY(f.app.exists("server/one/Щи"));
        QVERIFY(!f.app.exists("server/one/inbound/Щи"));
        // The sort page offers "По дате голосования" as chosen, and the table starts so:
        // the newest first, equal dates in arrival order, a row without a date left out.
        QCOMPARE(f.page->chosenOrder(), snedar::StatOrder::Date);
        // Days are compared as dates: as plain text "15.01.2001" would come before "01.02.2001" in
        // a newest-first order. "Борщ" of server two has no date and is missing.
        QCOMPARE(f.titles(), QStringList({u("Уха@one"), u("Щи@one"), u("Борщ@one")}));
        f.choose("SortArrival");
        // Servers come in the order the file system lists them; files alphabetically.
        QStringList one = f.titles().filter("@one"), all = f.titles();
        QCOMPARE(one, QStringList({u("Борщ@one"), u("Уха@one"), u("Щи@one")}));
        all.sort();
        QCOMPARE(all, QStringList({u("Борщ@one"), u("Борщ@two"), u("Уха@one"), u("Щи@one")}));
        const QStringList expected = {u("Название"), u("Дата"), u("Баллы"), u("Голосов"), u("Сервер")};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(f.page->table().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), expected[c]);
    }

    void everyColumnFitsItsTexts() {
        Fixture f;
        // Added after the fixture has built its table, so the server list and then the table must
        // be made again. The long title and the long server name are the texts that would be cut
        // off in narrow columns.
        f.app.lines("server/127.0.0.1:21021/Борщ украинский с пампушками", {"9", "3", "11.11.2011"});
        f.window()->resize(656, 523);
        f.page->StartStatObrab(); // the server list of the run, now with the new server
        f.page->OutStatistica();
        QVERIFY(f.titles().contains(u("Борщ украинский с пампушками@127.0.0.1:21021")));
        // Lets the new window size reach the grid before its columns are measured.
        QApplication::processEvents();
        auto* header = f.page->m_ratingsGrid->horizontalHeader();
        const QFontMetrics fm = f.page->m_ratingsGrid->fontMetrics();
        const auto& m = f.page->table();
        for (int c = 0; c < 5; ++c) {
            QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(QString::number(c)));
            for (int r = 0; r < m.rowCount(); ++r) {
                const QString text = m.data(m.index(r, c), Qt::DisplayRole).toString();
                // Strictly less, so that a text does not touch the edge of its column.
                QVERIFY2(fm.horizontalAdvance(text) < header->sectionSize(c), qPrintable(text));
            }
        }
        // What the texts leave goes to the title, so the columns fill the grid.
        int total = 0;
        for (int c = 0; c < 5; ++c)
            total += header->sectionSize(c);
        // Not an exact match: texts may need more room than the grid has, and then the columns are
        // wider than the view.
        QVERIFY(total >= f.page->m_ratingsGrid->viewport()->width());
        const int before = header->sectionSize(0);
        // A window made wider (maximised) gives the title the room it gains.
        auto sum = [&] {
            int s = 0;
            for (int c = 0; c < 5; ++c)
                s += header->sectionSize(c);
            return s;
        };
        f.window()->resize(1500, 800);
        // Repeats the comparison while events run, because the resize reaches the grid through
        // later layout steps.
        QTRY_COMPARE(sum(), f.page->m_ratingsGrid->viewport()->width());
        QVERIFY(header->sectionSize(0) > before);
    }

    void theChosenOrderAppliesOnlyOnReturningToTheTable() {
        Fixture f;
        f.choose("SortArrival");
        // Kept as the reference because the order of the servers is not known beforehand.
        const QStringList arrival = f.titles();
        f.page->m_views->setCurrentIndex(1);
        f.page->findChild<QRadioButton*>("SortVotes")->click();
        QCOMPARE(f.titles(), arrival); // staying on the sort page changes nothing
        f.page->m_views->setCurrentIndex(0);
        // "Уха" leads with 4 votes. Only the first row is checked, as two of the others have one
        // vote each.
        QCOMPARE(f.titles().first(), u("Уха@one"));
        f.choose("SortAverage");
        // By average: 3.5, 3, 2.5 and 1. The undated row is back in the table.
        QCOMPARE(f.titles(), QStringList({u("Борщ@one"), u("Щи@one"), u("Уха@one"), u("Борщ@two")}));
        // The average order had "Щи" above "Уха", so "Щи" now leads although the starting table
        // had them the other way round.
        f.choose("SortDate");
        // Equal dates keep the order shown before; a row without a date is left out.
        QCOMPARE(f.titles(), QStringList({u("Щи@one"), u("Уха@one"), u("Борщ@one")}));
        // Arrival order can be restored after other sorts, with the row that the date order had
        // left out.
        f.choose("SortArrival");
        QCOMPARE(f.titles(), arrival);
    }

    void aRowShowsItsRecipeAndTheButtonRatesIt() {
        Fixture f;
        // The row is looked up by its text, so the test does not depend on the order of the table.
        f.page->m_ratingsGrid->selectRow(f.titles().indexOf(u("Уха@one")));
        QVERIFY(f.page->m_recipe->toPlainText().contains(u("Рыба.")));
        bool rated = false;
        whenModal<RatingDialog>([&](RatingDialog* d) {
            // The dialog holds its title in Windows-1251, so it is converted before the
            // comparison. The click reaches the dialog through rateTitle and the fixture's
            // connection.
            rated = QString::fromStdString(snedar::toUtf8(d->title())) == u("Уха");
            d->reject();
        });
        QTest::mouseClick(f.page->m_rateButton, Qt::LeftButton);
        QVERIFY(rated);
    }

    void anEmptyTableHasOneEmptyRowAndTheButtonDoesNothing() {
        Fixture f;
        // The files vanish after the table was built. OutStatistica must read the disk again and
        // come back with a single blank row, not with the old rows or none.
        std::filesystem::remove_all(f.app.path() + "/server");
        f.page->OutStatistica();
        QCOMPARE(f.page->table().rowCount(), 1);
        f.page->m_ratingsGrid->selectRow(0);
        QTest::mouseClick(f.page->m_rateButton, Qt::LeftButton);
        // The blank row has no title to rate, so no dialog may be open after the click.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void grabsThePageWhenAsked() {
        const QByteArray dir = qgetenv("SNEDAR_GRAB_DIR");
        // Makes pictures to look at and compares nothing, so without the variable it counts as
        // skipped, not as passed.
        if (dir.isEmpty())
            QSKIP("set SNEDAR_GRAB_DIR to look at the page");
        Fixture f;
        f.app.lines("server/127.0.0.1:21021/Борщ украинский с пампушками", {"9", "3", "11.11.2011"});
        f.page->StartStatObrab();
        f.page->OutStatistica();
        f.window()->resize(760, 540);
        f.page->m_ratingsGrid->selectRow(1);
        QApplication::processEvents();
        f.window()->grab().save(QString(dir) + "/ratings-table.png");
        f.page->m_views->setCurrentIndex(1);
        QApplication::processEvents();
        f.window()->grab().save(QString(dir) + "/ratings-sort.png");
    }

    // Needs no Fixture, since the exchange is opened from the update page and not from the ratings
    // table.
    void theUpdatePageOpensTheExchangeWindow() {
        AppFolderBuilder app;
        buildInstallation(app);
        FakePlatform fake;
        FakePageContext context(fake.platform(), app.path());
        auto* page = new UpdatePage(context, &context.window);
        context.showPage(page);
        bool opened = false;
        // Set up before the click and closes the window itself; otherwise the modal window would
        // hold the click and the test.
        whenModal<ExchangeWindow>([&](ExchangeWindow* d) {
            opened = d->windowTitle() == u("Обмен рейтингами");
            d->close();
        });
        page->m_exchangeButton->click();
        QVERIFY(opened);
    }
};

QTEST_MAIN(RatingsPageTest)
#include "RatingsPageTest.moc"
