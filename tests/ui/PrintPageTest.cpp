/*
 * Checks how titles reach the print list and what the print page then does with them. One test
 * runs the whole program and adds titles from six source pages; the other puts the print page
 * alone on a fake context and saves, previews, prints, removes and clears. Both read the folder
 * written by buildInstallation, where the same title can be reached from several sources, so a
 * repeat can be told from a new row. The list keeps the order of adding, so moving a step of the
 * first test changes its final comparison.
 */
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePageContext.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "support/ShownProgram.h"
#include "ui/CatalogModel.h"
#include "ui/ColorMemo.h"
#include "ui/FixedSheet.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/pages/CatalogPage.h"
#include "ui/pages/PersonalPage.h"
#include "ui/pages/PrintPage.h"
#include "ui/print/PrintListController.h"
#include "ui/print/PrintPreview.h"

using namespace snedar::test;
using snedar::ui::RecipeView;

namespace {

// Catalog entries are numbered from 0 over the lines of base.lst, sections included: "Супы" is 0
// and "Борщ украинский" is 1. The latter is also the second record of userbase.db, which gives the
// first test a duplicate title from another source. One dish has a comment file, so the saved text
// shows both forms of a recipe block.
void buildInstallation(AppFolderBuilder& app) {
    std::filesystem::create_directories(app.path() + "/comment");
    app.installation()
        .volume("vol1.dat", {{"Борщ украинский", {"Свёкла 300 г", "Капуста"}},
                             {"Щи из свежей капусты", {"Капуста 500 г", "Морковь"}},
                             {"Уха, по-фински", {"Сёмга", "Сливки"}}})
        .volume("vol2.dat", {{"Блины", {"Мука", "Молоко"}}})
        .volumeList({"vol1.dat", "vol2.dat"})
        .lines("db/base.lst",
               {"Супы", " Борщ украинский", " Щи из свежей капусты", " Уха, по-фински", "Выпечка", "\tБлины"})
        .lines("db/clovar.lst", {"Блины", "капусты"})
        .lines("db/ingr.lst", {"Капуста:капуст", "Мука"})
        .lines("userbase.db", {"####", "Мой пирог", "Тесто", "####", "Борщ украинский", "мой вариант"})
        .lines("comment/Уха, по-фински", {"Со сливками нежнее."})
        .lines("snedar.ini", {"0", "0", app.path() + "/images", "0", "0"});
}

QStringList texts(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The order of the bases matters: BuiltFolder is constructed first, so the files are on disk and
// app.path() is valid when RunningProgram starts the program on them.
struct Running : snedar::test::BuiltFolder, snedar::test::RunningProgram {
    Running() : BuiltFolder(buildInstallation), RunningProgram(app.path()) { form->resize(900, 600); }
    // Sets the current row and the selection, which Qt keeps as separate states. QVERIFY2 returns
    // from this helper alone on failure; the calling test is marked failed but runs on.
    void choose(QListWidget* list, int row) {
        QVERIFY2(list->count() > row, qPrintable(list->objectName() + " has too few rows"));
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }
    void choose(QListView* list, int row) {
        QVERIFY2(list->model()->rowCount() > row, qPrintable(list->objectName() + " has too few rows"));
        list->setCurrentIndex(list->model()->index(row, 0));
    }
    QToolButton* button(const char* name) { return form->findChild<QToolButton*>(name); }
    // Initialised after the bases and before page, which is taken from it; the constructor body
    // can therefore already resize the form.
    MainWindow* form = program.mainWindow();
    PrintPage* page = &form->printPage();
};

// The print page alone, printing onto a fixed sheet.
struct PageAlone {
    // The folder is written before the context opens it, and the views are registered before the
    // page is shown. The catalog's view is a plain ColorMemo here, which lets a test see what
    // printing does to it.
    PageAlone() {
        buildInstallation(app);
        platform = fake.platform();
        context = std::make_unique<FakePageContext>(platform, app.path());
        page = new PrintPage(*context, &context->window);
        context->recipes.addView(RecipeView::Catalog, &catalogView);
        context->recipes.addView(RecipeView::PrintBuffer, page->tempprint);
        context->recipes.addView(RecipeView::PrintList, page->m_recipe, page->m_comment);
        // The page asks this function for a printer and takes over the sheet it returns. Both
        // lambdas keep the address of this PageAlone, so the object must stay where it was built.
        page->printList().setPrinter([this] {
            auto sheet = std::make_unique<snedar::test::FixedSheet>();
            // Pages count only when the sheet's ended flag is set, and the total grows over
            // successive print runs.
            sheet->atEnd = [this](const snedar::test::FixedSheet& s) {
                if (s.ended)
                    printedSheets += s.sheets.size();
            };
            return sheet;
        });
        context->showPage(page);
    }
    void choose(QListWidget* list, int row) {
        QVERIFY2(list->count() > row, qPrintable(list->objectName() + " has too few rows"));
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }
    QToolButton* button(const char* name) { return page->findChild<QToolButton*>(name); }
    AppFolderBuilder app;
    FakePlatform fake;
    snedar::Platform platform;
    std::unique_ptr<FakePageContext> context;
    ColorMemo catalogView;
    PrintPage* page = nullptr;
    std::size_t printedSheets = 0;
};

} // namespace

// Qt Test runs the private slots in the order declared. Each test builds its own folder and
// program or page, so no list or message carries over.
class PrintPageTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void everySourcePageAddsItsChosenTitleOnce();
    void theListShowsSavesPrintsRemovesAndClears();
};

// Goes through the source pages in turn and compares the list once at the end; a step that should
// add nothing shows up there as an extra row.
void PrintPageTest::everySourcePageAddsItsChosenTitleOnce() {
    Running r;
    QListWidget* printList = r.page->m_printList;
    QVERIFY(printList && r.form->findChild<QListWidget*>("PrintList") == printList);

    // Catalog: the button and the tree menu's "Напечатать", a section node too.
    CatalogPage& catalog = r.form->catalogPage();
    auto select = [&](int entry) {
        catalog.m_tree->selectionModel()->setCurrentIndex(catalog.model().indexOf(entry),
                                                          QItemSelectionModel::ClearAndSelect);
    };
    r.button("SpeedButton5")->click(); // nothing selected
    QCOMPARE(printList->count(), 0);
    select(0);
    r.button("SpeedButton5")->click();
    select(1);
    auto* print = catalog.findChild<QAction*>("N3");
    QVERIFY(print);
    QCOMPARE(print->text(), u("Напечатать"));
    // Triggered twice on the same entry: the second must leave the list alone.
    print->trigger();
    print->trigger();

    // Personal recipes, listed when their page is entered.
    r.form->m_recipePages->setCurrentWidget(&r.form->personalPage());
    auto* lb = r.form->findChild<QListWidget*>("LB");
    r.choose(lb, 0);
    r.button("SpeedButton9")->click();
    r.choose(lb, 1); // "Борщ украинский" is on the list already
    r.button("SpeedButton9")->click();

    // Full search.
    auto* edit3 = r.form->findChild<QLineEdit*>("Edit3");
    // The full search starts on Return, so the result list has rows to choose from only after the
    // key click.
    typeKeys(edit3, u("Уха"));
    QTest::keyClick(edit3, Qt::Key_Return);
    // There are results but no chosen row, so this click must not fall back on the first one.
    r.button("SpeedButton16")->click(); // no row chosen
    r.choose(r.form->findChild<QListView*>("ListBox5"), 0);
    r.button("SpeedButton16")->click();

    // Ingredients.
    auto* ingredients = r.form->findChild<QListWidget*>("ListBox6");
    QCOMPARE(texts(ingredients), QStringList({u("Капуста"), u("Мука")}));
    // The ingredient is selected first, then SpeedButton26 fills the list of matching dishes, and
    // SpeedButton25 adds the chosen one.
    ingredients->item(1)->setSelected(true); // Мука
    r.button("SpeedButton26")->click();
    r.choose(r.form->findChild<QListView*>("ListBox11"), 0);
    r.button("SpeedButton25")->click();

    // Quick search.
    typeKeys(r.form->findChild<QLineEdit*>("Quicktext"), u("Щи"));
    // No Return is sent here: the quick list is filled by the typing itself.
    r.choose(r.form->findChild<QListView*>("QuickList"), 0);
    r.button("SpeedButton39")->click();

    // Dictionary: a word, then one of its titles.
    auto* words = r.form->findChild<QListView*>("ListBox18");
    // A real click at the middle of the second word. It goes to the viewport because that is the
    // widget where an item view receives its mouse events.
    QTest::mouseClick(words->viewport(), Qt::LeftButton, {},
                      words->visualRect(words->model()->index(1, 0)).center());
    auto* titles = r.form->findChild<QListView*>("ListBox19");
    QCOMPARE(titles->model()->rowCount(), 1);
    r.choose(titles, 0);
    r.button("SpeedButton52")->click();

    // Six rows from more than six additions: "Борщ украинский" came from the catalog twice and
    // from the personal recipes once, and the dictionary's title was on the list before its button
    // was pressed.
    QCOMPARE(texts(printList), QStringList({u("Супы"), u("Борщ украинский"), u("Мой пирог"),
                                            u("Уха, по-фински"), u("Блины"), u("Щи из свежей капусты")}));
    for (const char* name :
         {"SpeedButton5", "SpeedButton9", "SpeedButton16", "SpeedButton25", "SpeedButton39", "SpeedButton52"})
        QCOMPARE(r.button(name)->toolTip(), u("Выбрать для печати"));
}

// The steps build on each other: the three titles added here are saved, then printed, then removed
// one by one or together. Messages are cleared between stages so that each check sees its own.
void PrintPageTest::theListShowsSavesPrintsRemovesAndClears() {
    PageAlone r;
    QCOMPARE(r.page->m_listHeading->text(), u("Выбраны рецепты"));
    QCOMPARE(r.button("SpeedButton18")->toolTip(), u("Печать выбранных рецептов"));
    QCOMPARE(r.button("SpeedButton28")->toolTip(), u("В файл"));
    QCOMPARE(r.button("SpeedButton19")->toolTip(), u("Удалить"));
    QCOMPARE(r.button("SpeedButton20")->toolTip(), u("Очистить список"));
    QCOMPARE(r.button("SpeedButton50")->toolTip(), u("Подсказка"));

    // An empty list says so for printing and for saving.
    r.button("SpeedButton18")->click();
    r.button("SpeedButton28")->click();
    // Two equal messages, one from each button. Saving also has to stop before its panel opens.
    QCOMPARE(r.fake.messageTexts(), (std::vector<std::string>(2, "Список рецептов пуст")));
    QVERIFY(r.page->m_savePanel->isHidden());
    r.fake.messages.clear();

    for (const char* t : {"Уха, по-фински", "Мой пирог", "Блины"})
        r.page->addTitle(snedar::cp1251(t));
    // Row 0 is the dish with a comment file, so both the recipe and the comment area must fill.
    r.choose(r.page->m_printList, 0);
    QVERIFY(r.page->m_recipe->toPlainText().startsWith(u("Сёмга")));
    QVERIFY(!r.page->m_comment->isHidden());
    QCOMPARE(r.page->m_comment->toPlainText(), u("Со сливками нежнее."));

    // The first click only opens the panel; the file is written by the panel's own button, which
    // adds ".txt" to the name typed.
    r.button("SpeedButton28")->click();
    QVERIFY(!r.page->m_savePanel->isHidden());
    r.page->m_savePanel->m_fileName->setText(u("список"));
    r.page->m_savePanel->m_saveButton->click();
    // A block is the title, its lines indented by two blanks and an empty line, then either the
    // comment under its heading and an empty line, or one more empty line. That makes 7 + 4 + 5 =
    // 16 lines, the number MemoPrint must hold after printing.
    QCOMPARE(QByteArray::fromStdString(r.app.read("список.txt")),
             QByteArray::fromStdString(
                 crlf({"Уха, по-фински", "  Сёмга", "  Сливки", "", "Комментарий:", "  Со сливками нежнее.",
                       "", "Мой пирог", "  Тесто", "", "", "Блины", "  Мука", "  Молоко", "", ""})));
    QCOMPARE(r.fake.messageTexts(),
             (std::vector<std::string>{"Записано рецептов: 3.\nФайл: " + r.app.path() + "/список.txt"}));
    r.fake.messages.clear();

    if (qEnvironmentVariableIsSet("SNEDAR_SCREENSHOTS")) {
        QApplication::processEvents();
        r.context->window.grab().save(qEnvironmentVariable("SNEDAR_SCREENSHOTS") + "/print-page.png");
    }

    // Printing composes the same text, empties the catalog's view and opens the preview.
    r.catalogView.setPlainText("x");
    QString status;
    // Set up before the click that opens the preview, because a modal window holds that click
    // until it closes. The page number is copied out while the window still exists and checked
    // afterwards.
    whenModal<snedar::ui::PrintPreview>([&](snedar::ui::PrintPreview* f) {
        status = f->m_pageNumber->text();
        if (qEnvironmentVariableIsSet("SNEDAR_SCREENSHOTS")) {
            f->resize(900, 700);
            QApplication::processEvents();
            f->grab().save(qEnvironmentVariable("SNEDAR_SCREENSHOTS") + "/print-preview.png");
        }
        f->m_printButton->click();
        f->close();
    });
    r.button("SpeedButton18")->click();
    QVERIFY(status.startsWith(QString::fromUtf8("Страница 1 из 1")));
    QCOMPARE(r.printedSheets, std::size_t(1)); // the one page, onto the page's printer
    // The view held "x" before the click, so being empty now is the work of printing.
    QVERIFY(r.catalogView.toPlainText().isEmpty());
    QCOMPARE(r.page->printList().MemoPrint().size(), std::size_t(16));

    // Row 1 is "Мой пирог"; its neighbours must keep their order.
    r.choose(r.page->m_printList, 1);
    r.button("SpeedButton19")->click();
    QCOMPARE(texts(r.page->m_printList), QStringList({u("Уха, по-фински"), u("Блины")}));
    r.button("SpeedButton20")->click();
    QCOMPARE(r.page->m_printList->count(), 0);
    r.button("SpeedButton28")->click(); // the panel is open; the list empty: the message
    QCOMPARE(r.fake.messageTexts(), std::vector<std::string>{"Список рецептов пуст"});
}

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it.
QTEST_MAIN(PrintPageTest)
#include "PrintPageTest.moc"
