/*
 * Checks the page of rated dishes and the ways of rating or commenting a dish from other pages.
 * Fixture shows the rated page alone on a prepared useroz.inf, while Running starts the whole
 * program without that file. The tests act through buttons and dialogs, then compare the grid and
 * the exact file contents, so the two must agree after a change. A dialog's handler is set up
 * before the click that opens it, since the click does not return while the dialog is open.
 */
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePageContext.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "support/ShownProgram.h"
#include "ui/CatalogModel.h"
#include "ui/ColorMemo.h"
#include "ui/CommentEditor.h"
#include "ui/MainWindow.h"
#include "ui/RatingDialog.h"
#include "ui/StartupHostProgram.h"
#include "ui/UserActions.h"
#include "ui/pages/CatalogPage.h"
#include "ui/pages/QuickPage.h"
#include "ui/pages/QuickTitles.h"
#include "ui/pages/RatedPage.h"
#include "ui/pages/ResultList.h"

using namespace snedar::test;

namespace {

// Builds the dated line that the rating dialog puts into a comment, as UTF-8 to match the expected
// file contents.
std::string today() {
    return "Оценка от " + QDate::currentDate().toString("dd.MM.yyyy").toStdString();
}

using TestProgram = snedar::test::ShownProgram;

// Four records, each opened by "####" and followed by title, grade and comment lines. They cover a
// full record, a grade that is no number, a record without a comment and one that ends after its
// title.
const std::vector<std::string> kStore = {
    "####", "Борщ", "4",   "Оценка от 01.02.2024", "наваристый", "####", "Щи", "x", "####", "Уха",
    "1",    "####", "Каша"};

// An empty store writes no useroz.inf, which differs from writing an empty one: tests can then
// check whether the program created the file.
void writeInstallation(AppFolderBuilder& app, const std::vector<std::string>& store) {
    app.installation()
        .volume("vol1.dat", {{"Борщ", {"Свёкла, капуста."}}, {"Щи", {"Капуста."}}})
        .lines("db/ingr.lst", {"капуста"});
    if (!store.empty())
        app.lines("useroz.inf", store);
}

// Gives each row as "grade|title". A cell without an item reads as empty text, so a blank row
// becomes "|".
QStringList gridRows(const RatedPage& page) {
    QStringList out;
    for (int r = 0; r < page.m_ratingsGrid->rowCount(); ++r) {
        auto* g = page.m_ratingsGrid->item(r, 0);
        auto* t = page.m_ratingsGrid->item(r, 1);
        out << (g ? g->text() : QString()) + "|" + (t ? t->text() : QString());
    }
    return out;
}

// The rated page alone, on its store.
struct Fixture {
    AppFolderBuilder app;
    FakePlatform fake;
    snedar::Platform platform = fake.platform();
    std::unique_ptr<FakePageContext> context;
    RatedPage* page = nullptr;

    // The files come first, then the context that reads them, then the page. The recipe view is
    // registered before the grid is loaded, because a loaded grid already shows the recipe of its
    // first row. Messages from loading are dropped so that a test sees only what it causes.
    explicit Fixture(const std::vector<std::string>& store = kStore) {
        writeInstallation(app, store);
        context = std::make_unique<FakePageContext>(platform, app.path());
        page = new RatedPage(*context, &context->window);
        context->recipes.addView(snedar::ui::RecipeView::Rated, page->m_recipe);
        context->showPage(page);
        page->loadRatedGrid();
        fake.messages.clear();
    }

    QStringList rows() const { return gridRows(*page); }
};

// The whole program, for the ratings the other pages ask for.
struct Running : snedar::test::BuiltFolder, snedar::test::RunningProgram {
    // The bases are constructed in this order, so the folder is complete before the program starts
    // in it.
    Running()
        : BuiltFolder([](AppFolderBuilder& folder) { writeInstallation(folder, {}); }),
          RunningProgram(app.path()) {
        // Start-up messages are not a failure here, but the first is logged before the list is
        // cleared, which helps when a later check fails.
        if (!fake.messages.empty())
            qWarning() << "start-up said:" << QString::fromStdString(fake.messageTexts()[0]);
        form->m_recipePages->setCurrentWidget(&form->ratedPage());
        fake.messages.clear();
    }
    MainWindow* form = program.mainWindow();
};

// One grade cell drawn by the page into a picture of its own.
QImage drawnCell(RatedPage& page, const QString& grade) {
    QImage img(24, 24, QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    page.m_ratingsGrid->item(0, 0)->setText(grade);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 24, 24);
    option.palette = page.m_ratingsGrid->palette();
    QPainter p(&img);
    page.SGozDrawCell(&p, option, page.m_ratingsGrid->model()->index(0, 0));
    return img;
}

} // namespace

// Each slot builds its own Fixture or Running, so the ratings written by one test are not seen by
// the next.
class RatedPageTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void gridListsEveryRecordAndShowsTheCurrentOne();
    void gradeCellsShowTheIconOfTheirGradeAndNoDigit();
    void changeFromThePageOpensTheStoredRating();
    void deletingTheLastRatingLeavesAnEmptyRow();
    void ratingFromTheCatalogPage();
    void commentAndRatingTakeEachPagesSelectedTitle();
};

void RatedPageTest::gridListsEveryRecordAndShowsTheCurrentOne() {
    Fixture f;
    QTableWidget* grid = f.page->m_ratingsGrid;
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), u("Оц."));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), u("Название"));
    // Grades appear as stored: "x" is kept as it is, and the record without a grade line gives an
    // empty cell.
    QCOMPARE(f.rows(), QStringList({u("4|Борщ"), u("x|Щи"), u("1|Уха"), u("|Каша")}));
    // The header "Оц." is seen whole.
    QVERIFY(grid->columnWidth(0) >= std::max(24, grid->horizontalHeader()->sectionSizeHint(0)));
    // The title column's width before the splitter has been moved.
    QCOMPARE(grid->columnWidth(1), 192);
    QCOMPARE(grid->rowHeight(0), 24);
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    QCOMPARE(grid->currentRow(), 0);
    // The comment is made of the record's lines after the grade, dated line included, joined by
    // line breaks.
    QCOMPARE(f.page->m_ratingComment->toPlainText(), u("Оценка от 01.02.2024\nнаваристый"));
    QCOMPARE(f.page->m_recipe->toPlainText(), u("Свёкла, капуста."));

    // "Щи" has a recipe but no comment, so the comment of the row before must be cleared, not left
    // standing.
    grid->setCurrentCell(1, 1);
    QCOMPARE(f.page->m_ratingComment->toPlainText(), QString());
    QCOMPARE(f.page->m_recipe->toPlainText(), u("Капуста."));

    f.page->m_gridAndRecipe->setSizes({300, 300});
    QApplication::processEvents();
    // Called by hand because setSizes() does not emit splitterMoved. The events are processed
    // first so that the grid has its new width. The title gets what is left after the grade column
    // and 25 pixels: in a grid 300 wide with a grade column of 30 it would be 245.
    f.page->Splitter2Moved();
    QCOMPARE(grid->columnWidth(1), grid->width() - grid->columnWidth(0) - 25);

    if (qEnvironmentVariableIsSet("SNEDAR_SHOTS")) {
        grid->setCurrentCell(0, 1);
        f.context->window.resize(760, 520);
        f.page->m_gridAndRecipe->setSizes({260, 500});
        QApplication::processEvents();
        f.page->Splitter2Moved();
        QApplication::processEvents();
        f.context->window.grab().save(qEnvironmentVariable("SNEDAR_SHOTS") + "/rated-page.png");
    }
}

// Compares pixels of drawn cells with the page's icons, then does the same for grades that have no
// icon.
void RatedPageTest::gradeCellsShowTheIconOfTheirGradeAndNoDigit() {
    Fixture f;
    const QColor window = f.page->m_ratingsGrid->palette().color(QPalette::Window);
    for (int g = 1; g <= 5; ++g) {
        QImage cell = drawnCell(*f.page, QString::number(g));
        // Grades run from 1 to 5 and the icons from index 0, so grade 1 uses icon 0.
        QImage icon = f.page->m_gradeIcons[g - 1].toImage();
        // Opposite corners must have the window colour: the background is painted and the icon
        // does not reach the edge.
        QCOMPARE(QColor(cell.pixel(0, 0)), window);
        QCOMPARE(QColor(cell.pixel(23, 23)), window);
        // The icon's middle stands 3 pixels in from the cell's corner.
        const QPoint mid(3 + 9, 3 + 9);
        // With an icon 18 pixels wide, width() / 2 is 9, and the inset of 3 puts that pixel at 12
        // in the cell.
        QCOMPARE(QColor(cell.pixel(mid)), QColor(icon.pixel(icon.width() / 2, icon.height() / 2)));
        // Two icons may share the colour of their middle pixel, so whole pictures are compared
        // when the middles are equal. Grade 1 is skipped because it has no lower grade to compare
        // with.
        if (g > 1) // each grade its own picture
            QVERIFY(drawnCell(*f.page, QString::number(g - 1)).pixel(mid) != cell.pixel(mid) ||
                    drawnCell(*f.page, QString::number(g - 1)) != cell);
    }
    // Empty text, a letter and the numbers just outside 1 to 5 must leave a plain cell: a digit,
    // an icon or remaining magenta would fail one of the 576 pixel checks.
    for (const char* bad : {"", "x", "0", "6"}) {
        QImage cell = drawnCell(*f.page, u(bad));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                QCOMPARE(QColor(cell.pixel(x, y)), window);
    }
}

void RatedPageTest::changeFromThePageOpensTheStoredRating() {
    Fixture f;
    // Filled inside the handler and checked after the click, where a failed check ends the test
    // itself and not just the lambda.
    QString comment;
    bool fourChecked = false;
    whenModal<RatingDialog>([&](RatingDialog* d) {
        fourChecked = d->findChild<QRadioButton*>("RB4")->isChecked();
        comment = d->findChild<QPlainTextEdit*>("Memo3")->toPlainText();
        if (qEnvironmentVariableIsSet("SNEDAR_SHOTS"))
            d->grab().save(qEnvironmentVariable("SNEDAR_SHOTS") + "/rating-dialog.png");
        d->findChild<QRadioButton*>("RB2")->click();
        d->findChild<QPushButton*>("CoolBtn1")->click();
    });
    f.page->findChild<QToolButton*>("SpeedButton14")->click();
    QVERIFY(fourChecked);
    // The stored comment is offered again with today's line added at its end.
    QCOMPARE(comment, u("Оценка от 01.02.2024\nнаваристый\n") + QString::fromStdString(today()));
    // A changed rating is not updated in place: its record leaves the first row and returns as the
    // last one.
    QCOMPARE(f.rows(), QStringList({u("x|Щи"), u("1|Уха"), u("|Каша"), u("2|Борщ")}));
    // The other records are written back as they were, with the "x" and the missing grade.
    QCOMPARE(f.app.read("useroz.inf"), crlf({"####", "Щи", "x", "####", "Уха", "1", "####", "Каша", "####",
                                             "Борщ", "2", "Оценка от 01.02.2024", "наваристый", today()}));

    // Closing without saving changes nothing; an empty title row opens nothing.
    whenModal<RatingDialog>([](RatingDialog* d) { d->findChild<QToolButton*>("SpeedButton4")->click(); });
    // After the change above, row 1 is "Уха".
    f.page->m_ratingsGrid->setCurrentCell(1, 1);
    f.page->SpeedButton8Click();
    QCOMPARE(f.rows().size(), 4);
}

void RatedPageTest::deletingTheLastRatingLeavesAnEmptyRow() {
    // The line before the first "####" belongs to no record. It gives no row in the grid and must
    // survive the deletion of the only rating.
    Fixture f({"# мои оценки", "####", "Борщ", "5"});
    QCOMPARE(f.rows(), QStringList({u("5|Борщ")}));
    f.page->findChild<QToolButton*>("SpeedButton15")->click();
    // The grid does not drop to zero rows: one blank row remains, and the comment and recipe areas
    // are emptied with it.
    QCOMPARE(f.rows(), QStringList({u("|")}));
    QCOMPARE(f.app.read("useroz.inf"), crlf({"# мои оценки"}));
    QVERIFY(f.page->m_ratingComment->toPlainText().isEmpty());
    QVERIFY(f.page->m_recipe->toPlainText().isEmpty());
    f.page->SpeedButton7Click(); // on the empty row: nothing
    QVERIFY(f.fake.messages.empty());

    // With no store file the grid looks the same as after the last deletion.
    Fixture none(std::vector<std::string>{});
    QCOMPARE(none.rows(), QStringList({u("|")}));
    // Nothing is selected in an empty list.
    QVERIFY(none.page->m_ratingsGrid->selectedItems().isEmpty());
}

void RatedPageTest::ratingFromTheCatalogPage() {
    Running f;
    auto* button = f.form->findChild<QAbstractButton*>("SpeedButton6");
    QVERIFY(button);
    QTreeView* tree = f.form->catalogPage().m_tree;
    // Entry 1 is "Борщ", as the dialog's title confirms below.
    tree->selectionModel()->setCurrentIndex(f.form->catalogPage().model().indexOf(1),
                                            QItemSelectionModel::ClearAndSelect);
    // Counts the dialogs seen; without it the checks inside the handler could be skipped
    // unnoticed.
    int shown = 0;
    whenModal<RatingDialog>([&](RatingDialog* d) {
        ++shown;
        QCOMPARE(d->title(), snedar::cp1251("Борщ"));
        // A dish not rated before starts at grade 3, and saving at once stores that grade with the
        // dated line alone.
        QVERIFY(d->findChild<QRadioButton*>("RB3")->isChecked());
        d->findChild<QPushButton*>("CoolBtn1")->click();
    });
    button->click();
    QCOMPARE(shown, 1);
    QCOMPARE(f.app.read("useroz.inf"), crlf({"####", "Борщ", "3", today()}));
}

// The selected title comes from the catalog tree in the first part and from the quick list in the
// second. The dish changes between the parts, so a title left over from the other page would be
// noticed.
void RatedPageTest::commentAndRatingTakeEachPagesSelectedTitle() {
    Running f;
    std::filesystem::create_directories(f.app.file("comment"));
    auto* commentButton = f.form->findChild<QAbstractButton*>("SpeedButton43");
    auto* quickRate = f.form->findChild<QAbstractButton*>("SpeedButton40");
    auto* quick = f.form->findChild<QListView*>("QuickList");
    QVERIFY(commentButton);
    QVERIFY(quickRate);
    QVERIFY(quick);

    // The catalog's comment: the file is written and the page's comment area shows it at once.
    QTreeView* tree = f.form->catalogPage().m_tree;
    tree->selectionModel()->setCurrentIndex(f.form->catalogPage().model().indexOf(2),
                                            QItemSelectionModel::ClearAndSelect);
    whenModal<CommentEditor>([](CommentEditor* d) {
        d->findChild<QPlainTextEdit*>("Memo1")->setPlainText(u("кислые"));
        d->findChild<QPushButton*>("BitBtn1")->click();
    });
    commentButton->click();
    QCOMPARE(f.app.read("comment/Щи"), crlf({"кислые"}));
    QVERIFY(!f.form->catalogPage().m_comment->isHidden());
    QCOMPARE(f.form->catalogPage().m_comment->toPlainText(), u("кислые"));

    // A list's empty line is no dish to rate; a selected title is.
    f.form->quickPage().results().setTitles({snedar::cp1251("Борщ"), std::string()});
    // Row 1 is the empty string, so there is a current row but no title in it.
    quick->setCurrentIndex(quick->model()->index(1, 0));
    int shown = 0;
    // No dialog is expected, so a timer looks for one. Should a dialog open, the timer fires in
    // its event loop, counts it and rejects it, and the click returns instead of hanging.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<RatingDialog*>(QApplication::activeModalWidget())) {
            ++shown;
            d->reject();
        }
    });
    quickRate->click();
    // If no dialog opened, the timer is still waiting. It has to fire here, or it would reject the
    // dialog expected next.
    QApplication::processEvents();
    QCOMPARE(shown, 0);
    quick->setCurrentIndex(quick->model()->index(0, 0));
    whenModal<RatingDialog>([&](RatingDialog* d) {
        ++shown;
        QCOMPARE(d->title(), snedar::cp1251("Борщ"));
        d->findChild<QToolButton*>("SpeedButton4")->click();
    });
    quickRate->click();
    QCOMPARE(shown, 1);
    // That dialog was closed without saving, so not even an empty store may appear.
    QVERIFY(!f.app.exists("useroz.inf"));
}

QTEST_MAIN(RatedPageTest)
#include "RatedPageTest.moc"
