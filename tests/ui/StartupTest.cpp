/*
 * Starts the program in-process on a small generated installation and checks the result: captions
 * and data of the main window, the splash texts in order, the notice of a first start, the
 * settings file and two starts with a file missing. A test writes snedar.ini or leaves it out,
 * hands a recording platform to the program and calls runProgram, which returns without waiting in
 * the message loop, so the checks read live widgets. Closing the main window is what writes the
 * settings back. Called with --screenshot, the executable runs no tests and saves pictures of the
 * pages instead.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "support/ShownProgram.h"
#include "ui/ColorMemo.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/SplashWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/StartupSecretWindow.h"
#include "ui/Wallpaper.h"

using namespace snedar::test;

namespace {

// The program as main() runs it, but the message loop returns at once.
using TestProgram = snedar::test::ShownProgram;

// A small installation: the shipped pictures, three catalog entries, one volume.
// No snedar.ini: the first start.
void buildInstallation(AppFolderBuilder& app) {
    // The blank line in ingr.lst is deliberate input. Tests that want an ordinary start write
    // snedar.ini after this call, which removes it.
    app.installation()
        .volume("vol1.dat", {{"Борщ", {"Свёкла, капуста."}}, {"Щи", {"Капуста."}}})
        .lines("db/clovar.lst", {"капуста", "свёкла"})
        .lines("db/ingr.lst", {"свёкла:1", "", "капуста"})
        .remove("db/secret.db")
        .remove("snedar.ini");
}

// The captions in tab order, so one comparison covers their number, order and spelling.
QStringList tabCaptions(QTabWidget* t) {
    QStringList out;
    for (int i = 0; i < t->count(); ++i)
        out << t->tabText(i);
    return out;
}

} // namespace

// The tests share no state: every one builds its own folder, platform and program, so they can run
// singly or in any order.
class StartupTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void pagesCarryTheirCaptions();
    void splashShowsTheStepsInOrder();
    void firstRunOpensTheIntroduction();
    void missingVolumeListEndsBeforeTheWindow();
    void settingsComeBackAfterClose();
    void missingListStopsButTheWindowOpens();
};

// An ordinary start with a settings file, then a walk over the finished window. The widgets are
// found by object name, so renaming one breaks this test even if the window looks the same.
void StartupTest::pagesCarryTheirCaptions() {
    AppFolderBuilder app;
    buildInstallation(app);
    // Two lines are enough for a start. With 0 in the first the secret window stays hidden, as
    // checked at the end; the splash test writes 1 there and expects it visible.
    app.lines("snedar.ini", {"0", "0"});
    FakePlatform fake;
    auto platform = fake.platform();
    TestProgram program(&platform, app.path());
    QCOMPARE(snedar::app::runProgram(program), 0);
    MainWindow* form = program.mainWindow();
    QVERIFY(form);
    QCOMPARE(form->objectName(), u("Form1"));
    QCOMPARE(form->windowTitle(), u("Снедарь"));
    QCOMPARE(form->size(), QSize(656, 523));

    auto* pc1 = form->findChild<QTabWidget*>("PageControl1");
    QVERIFY(pc1);
    QCOMPARE(pc1->tabPosition(), QTabWidget::South);
    QCOMPARE(tabCaptions(pc1), QStringList({u("Рецепты"), u("Таблицы"), u("Секреты"), u("Настройки"),
                                            u("О программе"), u("Обновление"), u("Рейтинги")}));
    QCOMPARE(tabCaptions(form->m_recipePages),
             QStringList({u("Каталог"), u("Личные записи"), u("Оцененные блюда"), u("Поиск"), u("Печать"),
                          u("Словарь")}));
    QCOMPARE(tabCaptions(form->m_searchPages),
             QStringList({u("Полный поиск по базе"), u("Подбор по ингредиентам"), u("Быстрый поиск"),
                          u("Случайно")}));
    const QStringList tables = tabCaptions(form->m_tablePages);
    QCOMPARE(tables, QStringList({u("-номера"), u("Штрих-коды"), u("Cтаринные таблицы"),
                                  u("Совр. таблица весов"), u("Калории"), u("Другие")}));
    // The two letters look alike in a failure message, so the code point is checked on its own.
    QCOMPARE(tables[2].at(0), QChar('C')); // Latin, not Cyrillic
    QCOMPARE(tabCaptions(form->m_aboutPages), QStringList({u("Копирайты"), u("Ссылки"), u("Программа")}));

    // The tabs in front after the start. The about pages are the exception: they open on their
    // last tab, not the first.
    QCOMPARE(pc1->tabText(pc1->currentIndex()), u("Рецепты"));
    QCOMPARE(form->m_recipePages->tabText(form->m_recipePages->currentIndex()), u("Каталог"));
    QCOMPARE(form->m_searchPages->tabText(form->m_searchPages->currentIndex()), u("Полный поиск по базе"));
    QCOMPARE(form->m_tablePages->tabText(form->m_tablePages->currentIndex()), u("-номера"));
    QCOMPARE(form->m_aboutPages->tabText(form->m_aboutPages->currentIndex()), u("Программа"));

    // The skin table's pictures reached their controls; the lists their data.
    for (const char* name : {"Wallpaper1", "Wallpaper2", "Wallpaper5", "Panel30", "GradPan4", "Wallpaper14",
                             "Wallpaper10", "Image12", "Image13"}) {
        // findChild also filters by class, so a control of the right name but another type gives
        // null and fails here too.
        auto* w = form->findChild<Wallpaper*>(name);
        QVERIFY2(w && !w->picture().isNull(), name);
    }
    for (const char* name : {"Image6", "Image10", "Image11"}) {
        auto* l = form->findChild<QLabel*>(name);
        QVERIFY2(l && !l->pixmap().isNull(), name);
    }
    // Two rows each: clovar.lst has two lines, and ingr.lst has two besides its blank one.
    QCOMPARE(form->findChild<QListView*>("ListBox18")->model()->rowCount(), 2);
    QCOMPARE(form->findChild<QListWidget*>("ListBox6")->count(), 2);
    QCOMPARE(form->findChild<ColorMemo*>("ColorMemo3")->toPlainText(), u("<http://example.org>"));
    QCOMPARE(form->findChild<QLabel*>("Label6")->text(), u("Версия 3.3"));
    for (const char* name : {"Memo1", "Memo5", "Memo9", "Memo10", "Memo12", "QuickOut", "ColorMemo1",
                             "ColorMemo2", "ColorMemo4", "tempprint", "memo16"})
        QVERIFY2(form->findChild<ColorMemo*>(name), name);
    QCOMPARE(form->findChild<QWidget*>("StatusBar1") != nullptr, true);
    form->setPanelText(0, u("Поиск"));
    QCOMPARE(form->panelText(0), u("Поиск"));
    QVERIFY(!program.secretWindow()->isVisible());
    form->close();
}

// Compares the whole history of the splash, so a step added, dropped or moved in the start shows
// up here.
void StartupTest::splashShowsTheStepsInOrder() {
    AppFolderBuilder app;
    buildInstallation(app);
    app.lines("snedar.ini", {"1", "0"});
    FakePlatform fake;
    auto platform = fake.platform();
    TestProgram program(&platform, app.path());
    QCOMPARE(snedar::app::runProgram(program), 0);
    // No index yet: it is rebuilt before the last status.
    QCOMPARE(program.splashHistory(),
             QStringList({u("Загрузка оформления..."), u("Обрабатывается статистика с серверов..."),
                          u("Загрузка базы данных..."), u("Отображение базы..."), u("Отображение базы...1 %"),
                          u("Отображение базы...34 %"), u("Отображение базы...67 %"),
                          u("Загрузка базы ингредиентов..."), u("Переиндексация данных !"),
                          u("Программа загружена !")}));
    QVERIFY(app.exists("db/base.ndx"));
    // snedar.ini exists, so the notice of the first start must not appear.
    QVERIFY(fake.messages.empty());
    QVERIFY(program.secretWindow()->isVisible());
    program.mainWindow()->close();
}

// No snedar.ini is written here, and that alone makes it a first start: one notice, the
// introduction, and the default settings in their controls.
void StartupTest::firstRunOpensTheIntroduction() {
    AppFolderBuilder app;
    buildInstallation(app);
    app.lines("html/index.htm", {"<html><body><p>Введение</p></body></html>"});
    FakePlatform fake;
    auto platform = fake.platform();
    TestProgram program(&platform, app.path());
    QCOMPARE(snedar::app::runProgram(program), 0);
    // The introduction opens in the program's help window once the main window
    // is shown, not in a browser started unasked.
    QVERIFY(fake.opened.empty());
    // runProgram has already returned, so the window can only come up while QTRY_VERIFY runs the
    // event loop. The pointer is tested first because there may be no help window yet.
    QTRY_VERIFY(program.mainWindow()->helpWindow() && program.mainWindow()->helpWindow()->isVisible());
    QCOMPARE(program.mainWindow()->helpWindow()->shownFile(),
             QString::fromStdString(app.path() + "/html/index.htm"));
    QCOMPARE(fake.messages.size(), std::size_t(1));
    QCOMPARE(snedar::toUtf8(fake.messages[0].caption), std::string("Внимание !"));
    QCOMPARE(snedar::toUtf8(fake.messages[0].text),
             std::string("Если Вы провели установку программы с CD диска,\r\nВы можете подключить графику. "
                         "Указав в разделе\r\nнастройки путь к ней."));
    MainWindow* form = program.mainWindow();
    // The defaults without a settings file. The path and the last two boxes agree with the final
    // three lines that settingsComeBackAfterClose finds written: the images folder, 0 and 1.
    QCOMPARE(form->findChild<QLineEdit*>("cdpath")->text(), QString::fromStdString(app.path() + "/images"));
    QVERIFY(form->findChild<QCheckBox*>("CheckBox1")->isChecked());
    QVERIFY(!form->findChild<QCheckBox*>("CheckBox2")->isChecked());
    QVERIFY(!form->findChild<QCheckBox*>("CheckBox3")->isChecked());
    QVERIFY(form->findChild<QCheckBox*>("CheckBox4")->isChecked());
    QVERIFY(program.secretWindow()->isVisible());
    form->close();
}

// Without the volume list the start gives up with code 1. The main window object exists by then
// but is never shown, and the secret window has not been created, hence a null test there and a
// visibility test here.
void StartupTest::missingVolumeListEndsBeforeTheWindow() {
    AppFolderBuilder app;
    buildInstallation(app);
    std::filesystem::remove(app.file("db/base.inf"));
    FakePlatform fake;
    auto platform = fake.platform();
    TestProgram program(&platform, app.path());
    QCOMPARE(snedar::app::runProgram(program), 1);
    QVERIFY(!program.mainWindow()->isVisible());
    QVERIFY(!program.secretWindow());
    // Only the last message is compared, since this is also a first start and its notice may come
    // before.
    QCOMPARE(fake.messageTexts().back(), std::string("Ошибка чтения индекса базы данных"));
    // Neither file may be left behind: an aborted start saves no settings and builds no index.
    QVERIFY(!app.exists("snedar.ini"));
    QVERIFY(!app.exists("db/base.ndx"));
}

// Changes one setting, closes, and starts again on the same folder.
void StartupTest::settingsComeBackAfterClose() {
    AppFolderBuilder app;
    buildInstallation(app);
    app.lines("snedar.ini", {"0", "0"});
    {
        // The inner block destroys the first program and its platform before the second start, so
        // the setting can only come back through the file.
        FakePlatform fake;
        auto platform = fake.platform();
        TestProgram program(&platform, app.path());
        snedar::app::runProgram(program);
        program.mainWindow()->findChild<QCheckBox*>("CheckBox2")->click();
        program.mainWindow()->close();
    }
    QCOMPARE(app.readLines("snedar.ini"),
             std::vector<std::string>({"0", "1", app.path() + "/images", "0", "1"}));
    FakePlatform fake;
    auto platform = fake.platform();
    TestProgram program(&platform, app.path());
    snedar::app::runProgram(program);
    QVERIFY(program.mainWindow()->findChild<QCheckBox*>("CheckBox2")->isChecked());
    program.mainWindow()->close();
}

// The milder counterpart of the missing volume list: the start stops at the step that fails, yet
// returns 0 with the window open and one message that names the file.
void StartupTest::missingListStopsButTheWindowOpens() {
    AppFolderBuilder app;
    buildInstallation(app);
    app.lines("snedar.ini", {"0", "0"});
    std::filesystem::remove(app.file("db/clovar.lst"));
    FakePlatform fake;
    auto platform = fake.platform();
    TestProgram program(&platform, app.path());
    QCOMPARE(snedar::app::runProgram(program), 0);
    QVERIFY(program.mainWindow()->isVisible());
    QCOMPARE(fake.messages.size(), std::size_t(1));
    QVERIFY(snedar::toUtf8(fake.messages[0].text).find(app.file("db/clovar.lst")) != std::string::npos);
    // The first status stays the only one, which shows that the start did not go on to the later
    // steps.
    QCOMPARE(program.splashHistory(), QStringList({u("Загрузка оформления...")}));
    // The steps before it were done, the later ones not.
    QCOMPARE(program.mainWindow()->findChild<ColorMemo*>("ColorMemo3")->toPlainText(),
             u("<http://example.org>"));
    // The version label is filled by a later step, so it is still empty.
    QCOMPARE(program.mainWindow()->findChild<QLabel*>("Label6")->text(), QString());
    program.mainWindow()->close();
}

namespace {

// --screenshot OUTDIR APPDIR: starts the program on APPDIR and saves the
// splash and every page as PNG files, for looking at the windows.
class ScreenshotProgram : public TestProgram {
public:
    ScreenshotProgram(const snedar::Platform* p, std::string app, QString out)
        : TestProgram(p, std::move(app)), m_out(std::move(out)) {}
    // The picture has to be taken before the base class hides the splash; it shows the last status
    // reached.
    void hideSplash() override {
        splash()->grab().save(m_out + "/splash.png");
        TestProgram::hideSplash();
    }

private:
    QString m_out;
};

// Saves one picture of the whole window for each innermost tab. A page that is itself a tab widget
// is not saved but entered, and its name becomes the prefix: tab 4 of the outer set and its first
// inner tab give page4-О_программе-0-Копирайты.png. Blanks turn into underscores and dots are
// dropped. Every tab widget is left on its last page.
void grabPages(QWidget* window, QTabWidget* tabs, const QString& prefix, const QString& out) {
    for (int i = 0; i < tabs->count(); ++i) {
        // Also needed before going down a level, since the inner pages show only while their outer
        // tab is in front.
        tabs->setCurrentIndex(i);
        QString name =
            prefix + QString::number(i) + "-" + tabs->tabText(i).replace(' ', '_').replace('.', "");
        if (auto* inner = qobject_cast<QTabWidget*>(tabs->widget(i))) {
            grabPages(window, inner, name + "-", out);
            continue;
        }
        // Lets the page just brought forward be laid out before it is grabbed.
        QApplication::processEvents();
        window->grab().save(out + "/" + name + ".png");
    }
}

// Expects the four arguments main() has checked. The output folder must already exist, because
// saving a picture does not create it.
int screenshots(int argc, char** argv) {
    QApplication a(argc, argv);
    FakePlatform fake;
    auto platform = fake.platform();
    const QString out = QString::fromLocal8Bit(argv[2]);
    ScreenshotProgram program(&platform, argv[3], out);
    snedar::app::runProgram(program);
    MainWindow* form = program.mainWindow();
    QApplication::processEvents();
    grabPages(form, form->m_pages, "page", out);
    // The platform only records message boxes, so their texts are printed for whoever took the
    // pictures.
    for (const auto& m : fake.messageTexts())
        qInfo("message: %s", m.c_str());
    form->close();
    return 0;
}

} // namespace

// Written out instead of QTEST_MAIN for the sake of the extra mode. The branch comes before the
// QApplication, as screenshots() creates its own and a process may have only one.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--screenshot")
        return screenshots(argc, argv);
    QApplication app(argc, argv);
    StartupTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "StartupTest.moc"
