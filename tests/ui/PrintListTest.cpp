/*
 * Tests the print list: collecting titles, saving the chosen recipes to a text file and printing
 * them through the preview. init() builds a fresh installation, list, panel and controller for
 * each test, and the controller's services are lambdas that record what it asks for in the members
 * of this class. Printing goes to a FixedSheet instead of a printer, which reports its totals when
 * the job is over. Modal windows are handled by whenModal(), which must be called before the
 * action that opens the window.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "common/Cp1251.h"
#include "recipes/VolumeTable.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "ui/FixedSheet.h"
#include "ui/print/PrintListController.h"
#include "ui/print/PrintPreview.h"

using namespace snedar::ui;
using snedar::cp1251;
using snedar::toUtf8;
using namespace snedar::test;

namespace {

// Runs fn on the modal window of type W once it is shown.
template <class W> void whenModal(std::function<void(W*)> fn) {
    // The timer fires once the modal loop is running, while the caller is still blocked in it. A
    // window of another type makes the cast null and fails the test.
    QTimer::singleShot(0, [fn] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        QVERIFY(w);
        fn(w);
    });
}

QStringList rows(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

} // namespace

class PrintListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFolderBuilder> app;
    snedar::VolumeTable volumes;
    FakePlatform fake;
    // Lives through all tests, whereas the list and panel placed on it are made anew for each.
    QWidget page;
    QListWidget* list = nullptr;
    PrintSavePanel* panel = nullptr;
    std::unique_ptr<PrintListController> print;
    // Titles the controller asked to show, in order and converted to UTF-8.
    QStringList shown;
    int fetched = 0;
    // Borrowed pointer: the device belongs to whoever asked for it. It is null when no job is
    // under way, which tests use to see that none was opened or left behind.
    FixedSheet* lastSheet = nullptr;
    // Totals of the last finished job, copied out because the device does not outlive it; -1 means
    // none has finished.
    struct Printed {
        int sheets = -1, ended = -1, aborted = -1;
    } printed;
    std::vector<std::unique_ptr<FixedSheet>> keep;

private slots:
    // The installation is written first, as the volume table is read from it, and the controller
    // is made last, from services that point at everything else.
    void init() {
        app = std::make_unique<AppFolderBuilder>();
        app->volume("v.txt", {{"Борщ", {"свёкла"}}, {"Уха", {"рыба"}}}).volumeList({"v.txt"});
        std::filesystem::create_directories(app->file("comment"));
        volumes = {};
        QVERIFY(snedar::readVolumeList(app->path(), volumes));
        fake = FakePlatform();
        shown.clear();
        fetched = 0;
        list = new QListWidget(&page);
        list->setObjectName("PrintList");
        panel = new PrintSavePanel(&page);
        PrintListServices s;
        s.appFolder = [p = app->path()] { return p; };
        s.volumes = &volumes;
        s.insertSecrets = [] { return false; };
        s.platform = fake.platform();
        s.onFetched = [this](const snedar::ComposedRecipe&) { ++fetched; };
        s.showEntry = [this](const std::string& t) { shown << QString::fromStdString(toUtf8(t)); };
        // Makes a new device per request and hands over ownership, keeping only the raw pointer.
        // atEnd copies the totals and clears that pointer.
        s.printer = [this] {
            auto d = std::make_unique<FixedSheet>();
            lastSheet = d.get();
            d->atEnd = [this](const FixedSheet& f) {
                printed = {static_cast<int>(f.sheets.size()), f.ended, f.aborted};
                lastSheet = nullptr;
            };
            return std::unique_ptr<PrintDevice>(std::move(d));
        };
        s.window = &page;
        print = std::make_unique<PrintListController>(s, list, panel);
    }
    // The controller goes first because it was given the list and the panel. These are deleted by
    // hand since their parent page stays; a deleted child removes itself from its parent.
    void cleanup() {
        print.reset();
        delete list;
        delete panel;
        app.reset();
    }

    void addingTakesTheChosenRowOnceExactly() {
        QListWidget source;
        source.addItems({"Борщ", "борщ", "Борщ ", ""});
        print->addChosen(&source); // nothing chosen
        // NoUpdate moves the current row without selecting it, which must not be enough to add it.
        source.setCurrentRow(2, QItemSelectionModel::NoUpdate);
        print->addChosen(&source); // current, not chosen
        QCOMPARE(list->count(), 0);
        // Row 0 is offered twice but goes in once. Rows 1 and 2 differ from it only by case or a
        // trailing blank and count as separate titles.
        for (int row : {0, 0, 1, 2}) {
            source.setCurrentRow(row);
            print->addChosen(&source);
        }
        print->addTreeNode(QString());
        print->addTreeNode(QString::fromUtf8("Супы")); // a section node goes in too
        print->addTreeNode(QString::fromUtf8("Борщ"));
        // Seven calls with something to offer or not leave four entries: the empty node and the
        // repeated "Борщ" add nothing.
        QCOMPARE(rows(*list), (QStringList{"Борщ", "борщ", "Борщ ", "Супы"}));
        QCOMPARE(print->list().size(), std::size_t(4));
    }

    void choosingAnEntryShowsItRemoveAndClear() {
        // "Щи" is in no volume, so adding a title does not depend on the recipe being found.
        for (const char* t : {"Борщ", "Уха", "Щи"})
            print->addTitle(cp1251(t));
        print->removeSelected(); // nothing chosen
        QCOMPARE(list->count(), 3);
        list->setCurrentRow(1);
        QCOMPARE(shown, QStringList{"Уха"});
        print->removeSelected();
        QCOMPARE(rows(*list), (QStringList{"Борщ", "Щи"}));
        // Removing an entry makes a neighbour current, but that must not show the neighbour's
        // recipe.
        QCOMPARE(shown, QStringList{"Уха"});
        print->removeSelected(); // the neighbour became current, not chosen
        QCOMPARE(list->count(), 2);
        // An arrow key selects as well as moves, so this time the entry is shown.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(shown.last(), QString("Борщ"));
        print->clearList();
        QCOMPARE(list->count(), 0);
        QVERIFY(print->list().empty());
    }

    void emptyListIsReportedWherePrintingOrSavingStarts() {
        print->openSavePanel();
        QVERIFY(panel->isHidden());
        QVERIFY(!print->OutPrint(1));
        QVERIFY(!print->OutPrint(2));
        // One message for each of the three attempts; the parentheses build a vector of three
        // equal strings.
        QCOMPARE(fake.messageTexts(), (std::vector<std::string>(3, "Список рецептов пуст")));
        // The empty list is noticed before a print device is asked for.
        QVERIFY(!lastSheet);
    }

    void savePanelWritesReplacesAndReportsFailureKeepingEverything() {
        print->addTitle(cp1251("Уха"));
        print->openSavePanel();
        QVERIFY(!panel->isHidden());
        QCOMPARE(panel->m_heading->text(),
                 QString::fromUtf8("   Выбранные рецепты будут помещены в текстовый файл."));
        QCOMPARE(panel->m_prompt->text(), QString::fromUtf8("Введите его имя:"));
        panel->m_fileName->setText(QString::fromUtf8("мой список"));
        panel->m_saveButton->click();
        // The bare name gets ".txt" and lands in the application folder. Each recipe is written as
        // its title, the body indented by two blanks, and two empty lines.
        QCOMPARE(QByteArray::fromStdString(app->read("мой список.txt")),
                 QByteArray::fromStdString(crlf({"Уха", "  рыба", "", ""})));
        QCOMPARE(fetched, 1);
        // "В файл" says what it wrote and where.
        QCOMPARE(
            fake.messageTexts(),
            (std::vector<std::string>{"Записано рецептов: 1.\nФайл: " + app->path() + "/мой список.txt"}));
        fake.messages.clear();
        QVERIFY(!panel->isHidden()); // stays open after a save
        print->addTitle(cp1251("Борщ"));
        panel->m_saveButton->click();
        QCOMPARE(fake.messages.size(), std::size_t(1));
        fake.messages.clear();
        // The second save replaces the file: "Уха" appears once, although it was also in the first
        // save.
        QCOMPARE(QByteArray::fromStdString(app->read("мой список.txt")),
                 QByteArray::fromStdString(crlf({"Уха", "  рыба", "", "", "Борщ", "  свёкла", "", ""})));

        // The folder in this path does not exist, so the file cannot be created. List, name and
        // open panel must all survive the failure.
        const QString bad = QString::fromStdString(app->path()) + "/нет/такой";
        panel->m_fileName->setText(bad);
        panel->m_saveButton->click();
        QCOMPARE(fake.messageTexts(),
                 (std::vector<std::string>{"Не удается создать файл \"" + bad.toStdString() + "\""}));
        QVERIFY(!panel->isHidden());
        QCOMPARE(list->count(), 2);
        QCOMPARE(panel->m_fileName->text(), bad);

        panel->m_cancelButton->click();
        QVERIFY(panel->isHidden());
        print->openSavePanel();
        QCOMPARE(panel->m_fileName->text(), bad); // the name field keeps its text
    }

    void browseDialogFillsTheNameOnly() {
        print->addTitle(cp1251("Уха"));
        print->openSavePanel();
        const QString chosen = QString::fromStdString(app->path()) + "/выбран";
        whenModal<QFileDialog>([chosen](QFileDialog* d) {
            QCOMPARE(d->nameFilters(), (QStringList{QString::fromUtf8("Текстовый файл (*.txt)"),
                                                    QString::fromUtf8("Все файлы (*)")}));
            // With no default suffix the dialog returns the name just as chosen, without ".txt".
            QCOMPARE(d->defaultSuffix(), QString());
            QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
            d->selectFile(chosen);
            // accept() is protected in QFileDialog, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(d, "accept");
        });
        panel->m_browseButton->click();
        QCOMPARE(panel->m_fileName->text(), chosen);
        // Browsing only picks a name; no file may appear under it, with or without the extension.
        QVERIFY(!app->exists("выбран"));
        QVERIFY(!app->exists("выбран.txt"));
        whenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
        panel->m_browseButton->click();
        QCOMPARE(panel->m_fileName->text(), chosen);
    }

    void printingShowsThePreviewAndPrintsFromIt() {
        for (const char* t : {"Борщ", "Уха"})
            print->addTitle(cp1251(t));
        QString status;
        bool nextEnabled = true;
        // The locals can be captured by reference because OutPrint() returns only after the
        // preview has closed, and they are filled by then.
        whenModal<PrintPreview>([&](PrintPreview* f) {
            status = f->m_pageNumber->text();
            nextEnabled = f->m_nextButton->isEnabled();
            f->m_printButton->click();
            f->close();
        });
        QVERIFY(print->OutPrint(1));
        QCOMPARE(status, QString::fromUtf8("Страница 1 из 1"));
        QVERIFY(!nextEnabled);
        QCOMPARE(printed.sheets, 1);
        QCOMPARE(printed.ended, 1);
        // Two recipes of four lines each, the same layout that saving writes.
        QCOMPARE(print->MemoPrint().size(), std::size_t(8));
        QCOMPARE(fetched, 2);

        // Closed without printing: the job opened for the preview is dropped.
        whenModal<PrintPreview>([](PrintPreview* f) { f->close(); });
        QVERIFY(print->OutPrint(1));
        // The device was opened for the preview, so the job still has to be finished off: no
        // sheets, not ended, aborted once.
        QCOMPARE(printed.sheets, 0);
        QCOMPARE(printed.ended, 0);
        QCOMPARE(printed.aborted, 1);
        QVERIFY(!lastSheet);
    }
};

QTEST_MAIN(PrintListTest)
#include "PrintListTest.moc"
