/*
 * Starts the program on a small made-up installation and measures its real widgets at 656 by 523,
 * the size it opens with, and again at 1280 by 990. Each test makes its own Running, which builds
 * the folder first and then starts the program in it; later size changes go through its resize, so
 * that events have run before anything is read. Text widths come from the widgets' own font
 * metrics and so follow the installed fonts, while least column widths and window positions are
 * fixed numbers. Pictures are saved along the way when the environment names a folder for them.
 */
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>

#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/ShownProgram.h"
#include "ui/MainWindow.h"
#include "ui/StartupSecretWindow.h"
#include "ui/pages/CatalogPage.h"

using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Does nothing unless SNEDAR_SCREENSHOTS is set. The result of writing the picture is not checked,
// so a screenshot has no say in whether a test passes.
void save(QWidget* w, const QString& name) {
    const QByteArray dir = qgetenv("SNEDAR_SCREENSHOTS");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// One constant feeds both the volume and db/base.lst, so the title is spelt the same in both.
const char* kLongTitle = "Винегрет «Мечта» с квашеной капустой, солёными огурцами и зелёным горошком";

// Some of this data is repeated as expected numbers further down. duhovka.inf gives 3 columns,
// three headings, then the widths 70, 60 and 90 that the TGG row expects as the least; its values
// follow three to a row. The table in kalory/1.db has six headings, matching the six widths listed
// for kalG. Change both places together.
void buildInstallation(AppFolderBuilder& app) {
    app.installation()
        .volume("vol1.dat", {{kLongTitle, {"Свёкла."}}})
        .lines("db/base.lst", {"Закуски", " Салаты", "  Овощные салаты", std::string("   ") + kLongTitle})
        .lines("db/secret.db", {"####", "Соль", "Солить в конце, когда блюдо почти готово, и пробовать."})
        .lines("db/table.inf", {"Температура духовки", "duhovka.inf"})
        .lines("db/duhovka.inf",
               {"3", "Жар духовки", "Градусы, °C", "Что печь", "70", "60", "90", "Очень сильный", "240–260",
                "пиццу, открытые пироги, подрумянивание корочки", "Слабый", "100–140", "безе"})
        .lines("kalory/index.lst", {"Овощи"})
        .lines("kalory/1.db", {"Продукт, 100 г", "Белки, г", "Жиры, г", "Углеводы, г", "Ккал", "Чем ценен",
                               "-", "Капуста белокочанная", "1,8", "0,1", "4,7", "27",
                               "витамин C, клетчатка, калий и фолиевая кислота", "-"});
}

// Bases are constructed in the order they are listed, so the folder is complete before the program
// starts on its path. Swapping the two bases would start the program first.
struct Running : snedar::test::BuiltFolder, snedar::test::RunningProgram {
    Running() : BuiltFolder(buildInstallation), RunningProgram(app.path()) {}
    // Layouts are redone while events are handled, so a width read without processEvents could
    // still be the old one.
    void resize(int w, int h) {
        form()->resize(w, h);
        QApplication::processEvents();
    }
};

// Room a cell needs for its text beside the grid lines.
constexpr int kCellPadding = 8;

// Adds up the columns alone, without the frame or a scroll bar, so the sum is to be held against
// the viewport's width and not the table's.
int sumOfWidths(QTableWidget* t) {
    int sum = 0;
    for (int c = 0; c < t->columnCount(); ++c)
        sum += t->columnWidth(c);
    return sum;
}

// Every header and cell either fits its column or carries its whole text as a tooltip.
void checkNothingCutSilently(QTableWidget* t) {
    // The header and the cells may use different fonts, so each is measured with its own metrics.
    // A failing QCOMPARE returns from this helper alone: the test is marked as failed, but its
    // caller goes on.
    const QFontMetrics header = t->horizontalHeader()->fontMetrics();
    const QFontMetrics cells = t->fontMetrics();
    for (int c = 0; c < t->columnCount(); ++c) {
        QTableWidgetItem* h = t->horizontalHeaderItem(c);
        // A text 85 pixels wide needs 93 with the padding, so a column of 90 calls for the tooltip
        // and one of 93 does not.
        if (header.horizontalAdvance(h->text()) + kCellPadding > t->columnWidth(c))
            QCOMPARE(h->toolTip(), h->text());
        for (int r = 0; r < t->rowCount(); ++r) {
            QTableWidgetItem* i = t->item(r, c);
            // A cell without an item has no text to cut and is passed over.
            if (i && cells.horizontalAdvance(i->text()) + kCellPadding > t->columnWidth(c))
                QCOMPARE(i->toolTip(), i->text());
        }
    }
}

} // namespace

class PageLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void catalogTreeSharesTheExtraWidth();
    // Qt Test finds the rows for a test by the suffix _data on its name, so the two must be
    // renamed together.
    void gridsFitTheirContentWithinThePage_data();
    void gridsFitTheirContentWithinThePage();
    void oldTablesScrollInsteadOfCutting();
    void startupWindowCornersAreCutToTheirPicture();
};

void PageLayoutTest::catalogTreeSharesTheExtraWidth() {
    Running run;
    CatalogPage& page = run.form()->catalogPage();
    QCOMPARE(run.form()->size(), QSize(656, 523));
    QCOMPARE(page.m_treeAndMarks->width(), 203);
    page.m_tree->expandAll();
    save(run.form(), "catalog-656");
    // The window grows by 1280 - 656 = 624 pixels; a quarter is 156, so the tree has to reach at
    // least 203 + 156 = 359.
    run.resize(1280, 990);
    // A quarter or more of the added width goes to the tree.
    QVERIFY2(page.m_treeAndMarks->width() >= 203 + (1280 - 656) / 4,
             qPrintable(QString::number(page.m_treeAndMarks->width())));
    QVERIFY(page.m_recipeAndComment->width() > page.m_treeAndMarks->width());
    save(run.form(), "catalog-maximised");
    // Shrinking back must give exactly the starting width, so a round trip may not shift the
    // split.
    run.resize(656, 523);
    QCOMPARE(page.m_treeAndMarks->width(), 203);
}

void PageLayoutTest::gridsFitTheirContentWithinThePage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QList<int>>("fixed"); // the widths the data or the page fix, kept as the least
    // The second value is the object name that findChild looks up. The widths stand in column
    // order, one for each column, because the test indexes them by column number.
    QTest::newRow("Калории") << u("Калории") << "kalG" << QList<int>{107, 53, 53, 55, 57, 148};
    QTest::newRow("Другие") << u("Другие") << "TGG" << QList<int>{70, 60, 90};
}

void PageLayoutTest::gridsFitTheirContentWithinThePage() {
    QFETCH(QString, page);
    QFETCH(QString, grid);
    QFETCH(QList<int>, fixed);
    Running run;
    run.showTable(page.toUtf8().constData());
    auto* t = run.form()->findChild<QTableWidget*>(grid);
    for (int c = 0; c < t->columnCount(); ++c)
        QVERIFY(t->columnWidth(c) >= fixed[c]);
    checkNothingCutSilently(t);
    // Even in the smallest window no header is cut: the grid scrolls instead.
    for (int c = 0; c < t->columnCount(); ++c)
        QVERIFY2(t->columnWidth(c) >= t->horizontalHeader()->fontMetrics().horizontalAdvance(
                                          t->horizontalHeaderItem(c)->text()) +
                                          kCellPadding,
                 qPrintable(t->horizontalHeaderItem(c)->text()));
    save(run.form(), grid + "-656");

    run.resize(1280, 990);
    // Room enough: every column fits its header and its cells, and the grid the page.
    QVERIFY2(sumOfWidths(t) <= t->viewport()->width(), qPrintable(QString::number(sumOfWidths(t))));
    const QFontMetrics header = t->horizontalHeader()->fontMetrics();
    for (int c = 0; c < t->columnCount(); ++c) {
        QVERIFY(t->columnWidth(c) >= fixed[c]);
        QVERIFY2(t->columnWidth(c) >=
                     header.horizontalAdvance(t->horizontalHeaderItem(c)->text()) + kCellPadding,
                 qPrintable(t->horizontalHeaderItem(c)->text()));
        // A tooltip is no excuse at this size: the column itself has to hold the text. Each cell
        // must have an item, since its text is read without a null test.
        for (int r = 0; r < t->rowCount(); ++r)
            QVERIFY(t->columnWidth(c) >=
                    t->fontMetrics().horizontalAdvance(t->item(r, c)->text()) + kCellPadding);
    }
    checkNothingCutSilently(t);
    save(run.form(), grid + "-maximised");
}

void PageLayoutTest::oldTablesScrollInsteadOfCutting() {
    Running run;
    run.showTable("Cтаринные таблицы");
    for (const char* name : {"OldMeasures", "Comparative"}) {
        auto* list = run.form()->findChild<QListWidget*>(name);
        int widest = 0;
        // The check runs one way only: a line that is too wide demands the bar, while a list that
        // fits demands nothing. With a viewport of 300, a widest line of 295 counts as too wide,
        // because 295 + 8 = 303.
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
        // A line that does not fit with room to spare brings the scroll bar.
        if (widest + kCellPadding > list->viewport()->width())
            QVERIFY2(list->horizontalScrollBar()->isVisible(), name);
    }
    save(run.form(), "old-tables-656");
}

void PageLayoutTest::startupWindowCornersAreCutToTheirPicture() {
    Running run;
    auto* w = new StartupSecretWindow(*run.form());
    w->show();
    QApplication::processEvents();
    // The mask is in window coordinates, so the points below are offsets from the window's top
    // left corner: (20, 52) must show, while (8, 40) and (56, 16) must be cut away.
    const QRegion shown = w->mask();
    // The corner at (8, 40): its picture's centre shows, its clear corner does not.
    QVERIFY(shown.contains(QPoint(8 + 12, 40 + 12)));
    QVERIFY(!shown.contains(QPoint(8, 40)));
    QVERIFY(!shown.contains(QPoint(32 + 24, 16)));
    // Where a bar lies under a corner piece, the bar still shows.
    QVERIFY(shown.contains(QPoint(40, 24 + 32)));
    // The board and the bars are whole.
    QVERIFY(shown.contains(QRect(32, 40, 417, 209)));
    QVERIFY(shown.contains(QRect(56, 240, 369, 17)));
    // The tip wraps at the text area's width: no horizontal scroll bar.
    QVERIFY(!w->m_secretText->horizontalScrollBar()->isVisible());
    QVERIFY(w->m_secretText->verticalScrollBar()->isVisible());
    save(w, "startup-window");
    w->close();
}

QTEST_MAIN(PageLayoutTest)
#include "PageLayoutTest.moc"
