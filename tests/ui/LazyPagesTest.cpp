// Pages made on first need: a tab chosen after the start shows its page,
// made at that moment and given what the start-up read for it before it shows.
#include <QApplication>
#include <QImage>
#include <QTabWidget>
#include <QTest>

#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/ShownProgram.h"
#include "ui/MainWindow.h"

using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;
using PageId = MainWindow::PageId;

namespace {

void buildInstallation(AppFolderBuilder& app) {
    app.installation()
        .lines("print.lst", {"Щи"})
        .lines("db/table.inf", {"Температура духовки", "duhovka.inf"})
        .lines("db/duhovka.inf", {"2", "Жар духовки", "Градусы, °C", "70", "60", "Слабый", "100–140"})
        .lines("kalory/index.lst", {"Овощи"})
        .lines("kalory/1.db", {"Продукт, 100 г", "Ккал", "-", "Капуста белокочанная", "27", "-"});
}

bool isMadePage(MainWindow& form, QWidget* w) {
    for (int i = 0; i < MainWindow::kPageCount; ++i)
        if (w && form.builtOrNull<QWidget>(PageId(i)) == w)
            return true;
    return false;
}

struct Capture {
    QString tab;
    QImage image;
    bool made = false; // the tab's page was made when it showed
};

// Every top and inner tab in turn, the window grabbed at each.
std::vector<Capture> everyTab(MainWindow& form) {
    std::vector<Capture> out;
    auto grab = [&](const QString& tab, QWidget* page) {
        // Pages made later come later in the focus chain, so which control a
        // tab change hands the focus to may differ; the pages themselves may not.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        QApplication::processEvents();
        out.push_back({tab, form.grab().toImage(), isMadePage(form, page)});
    };
    for (int i = 0; i < form.m_pages->count(); ++i) {
        form.m_pages->setCurrentIndex(i);
        auto* inner = qobject_cast<QTabWidget*>(form.m_pages->currentWidget());
        for (int j = 0; inner && j < inner->count(); ++j) {
            inner->setCurrentIndex(j);
            auto* innermost = qobject_cast<QTabWidget*>(inner->currentWidget());
            for (int k = 0; innermost && k < innermost->count(); ++k) {
                innermost->setCurrentIndex(k);
                grab(innermost->tabText(k), innermost->currentWidget());
            }
            if (!innermost)
                grab(inner->tabText(j), inner->currentWidget());
        }
        if (!inner)
            grab(form.m_pages->tabText(i), form.m_pages->currentWidget());
    }
    return out;
}

} // namespace

class LazyPagesTest : public QObject {
    Q_OBJECT
private slots:
    void eachTabShowsItsPageAsIfMadeWithTheWindow();
};

void LazyPagesTest::eachTabShowsItsPageAsIfMadeWithTheWindow() {
    AppFolderBuilder app;
    buildInstallation(app);
    FakePlatform fake;
    snedar::Platform platform = fake.platform();
    snedar::test::LazyShownProgram program(&platform, app.path());
    snedar::app::runProgram(program);
    QApplication::processEvents();
    MainWindow& form = *program.mainWindow();
    // Only the page shown at start is made with the window.
    for (int i = 0; i < MainWindow::kPageCount; ++i)
        QCOMPARE(form.builtOrNull<QWidget>(PageId(i)) != nullptr, PageId(i) == PageId::Catalog);

    // Each page as it first shows, made that moment, and as it shows again.
    const auto first = everyTab(form);
    const auto again = everyTab(form);
    QCOMPARE(first.size(), std::size_t(MainWindow::kPageCount));
    for (std::size_t i = 0; i < first.size(); ++i) {
        QVERIFY2(first[i].made, qPrintable(first[i].tab));
        QVERIFY2(first[i].image == again[i].image, qPrintable(first[i].tab));
    }
    form.close();
}

QTEST_MAIN(LazyPagesTest)
#include "LazyPagesTest.moc"
