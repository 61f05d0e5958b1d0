#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/ProgramStart.h"
#include "app/StartupSequence.h"
#include "common/Cp1251.h"
#include "recipes/TitleIndex.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using snedar::app::StartupEnd;
using snedar::app::StartupStep;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

// Remembers every step the sequence asks of the windows, in UTF-8.
class RecordingHost : public snedar::app::StartupHost {
public:
    // The folder is kept as the answer to determineAppFolder and as the prefix cut from skin
    // paths.
    explicit RecordingHost(std::string app) : m_app(std::move(app)) {}
    std::vector<std::string> log;
    // The status texts are in the log as well; this separate list lets a test look at the last
    // ones without the steps between them.
    std::vector<std::string> statuses;
    std::vector<std::string> ingredients;
    int pictures = 0;
    // When set, the catalog load fails with this error.
    std::string catalogError;

    // Status texts arrive in Windows-1251. They are converted first, so that log and statuses can
    // be compared with the UTF-8 literals of this source.
    void setStatus(const std::string& t) override {
        statuses.push_back(snedar::toUtf8(t));
        log.push_back("status " + statuses.back());
    }
    void processEvents() override {}
    std::string determineAppFolder() override {
        log.push_back("appFolder");
        return m_app;
    }
    void layoutRatingsPage() override { log.push_back("layoutRatings"); }
    // Cutting the application folder off leaves a path such as "/skins/sp3.bmp", the same on every
    // run although the temporary folder differs. The path must begin with that folder, and one
    // shorter than it would make substr throw. Returning true reports the skin as loaded without
    // looking at its bytes.
    bool loadSkin(const std::string& path, const snedar::app::SkinRow&) override {
        log.push_back("skin " + path.substr(m_app.size()));
        return true;
    }
    void copySkin(const snedar::app::SkinRow& row) override {
        log.push_back(std::string("copy ") + row.copyFrom);
    }
    void clearPrintList() override { log.push_back("clearPrintList"); }
    void setLinksText(const std::vector<std::string>&) override { log.push_back("links"); }
    void LoadTabe() override { log.push_back("LoadTabe"); }
    // The number of words alone is logged, so the dictionary's contents are not checked here.
    void setDictionaryWords(const std::vector<std::string>& w) override {
        log.push_back("words " + std::to_string(w.size()));
    }
    void applySettings(const snedar::app::Settings&) override { log.push_back("settings"); }
    void setVersionLabel(const std::string& t) override { log.push_back("version " + snedar::toUtf8(t)); }
    void setProxy(const snedar::app::ProxySettings&) override { log.push_back("proxy"); }
    void ECODEorganization() override { log.push_back("ECODEorganization"); }
    void NewTabOrd() override { log.push_back("NewTabOrd"); }
    void StartStatObrab() override { log.push_back("StartStatObrab"); }
    void OutStatistica() override { log.push_back("OutStatistica"); }
    // The step is logged before the outcome is known, so a failing load still leaves "catalog" as
    // the last entry. Without a set error the base class does the load from the files in the
    // folder.
    snedar::app::CatalogLoad loadCatalog(const std::string& app) override {
        log.push_back("catalog");
        if (!catalogError.empty())
            return {false, 0, snedar::cp1251(catalogError)};
        return StartupHost::loadCatalog(app);
    }
    void showCatalogCount(int n) override { log.push_back("count " + std::to_string(n)); }
    // Pictures are counted and not logged, so the expected order says nothing about when they are
    // assigned.
    void assignCatalogPicture(int) override { ++pictures; }
    // The label is logged as its enum number, which ties the expected "credit 0" to "credit 3" to
    // the order of CreditLabel.
    void showCredit(snedar::app::CreditLabel l) override {
        log.push_back("credit " + std::to_string(int(l)));
    }
    void LoadListBase() override { log.push_back("LoadListBase"); }
    void clearIngredients() override { log.push_back("clearIngredients"); }
    // The log gets one mark for the whole list; the names themselves are kept in UTF-8 in their
    // own list.
    void setIngredients(const std::vector<std::string>& names) override {
        log.push_back("ingredients");
        for (const auto& n : names)
            ingredients.push_back(snedar::toUtf8(n));
    }

private:
    std::string m_app;
};

// The letter case matters for the expected log, which shows the names as they stand on disk. A
// skin the sequence needs but this list lacks would stop every test that expects a full start.
const char* kSkins[] = {"sp3.bmp",   "blin1.bmp", "maso.bmp",    "blin2.bmp", "povar.bmp", "makar.bmp",
                        "blin3.bmp", "blin4.bmp", "clovar1.bmp", "Blin5.bmp", "FON1.bmp",  "FON3.bmp"};

// An installation whose catalog has the given number of entries.
void install(AppFolderBuilder& app, int catalogEntries = 3) {
    // Two bytes are enough for a skin, because the recording host never opens the file.
    for (const char* s : kSkins)
        app.bytes(std::string("skins/") + s, "BM");
    std::vector<std::string> catalog;
    // With catalogEntries 0 the loop adds nothing and base.lst is written from an empty list.
    for (int i = 0; i < catalogEntries; ++i)
        catalog.push_back("Блюдо " + std::to_string(i));
    // No base.ndx or element.inf is written, so a start that gets to the index has to build it
    // unless the test adds both files. The presence of snedar.ini keeps these starts from being
    // first runs. The ingredient lines cover a name with a group, an empty line, a bare name and a
    // name with nothing after its colon.
    app.volume("vol1.dat", {{"Борщ", {"Свёкла."}}})
        .volumeList({"vol1.dat"})
        .lines("db/base.lst", catalog)
        .lines("db/links.inf", {"<http://example.org>"})
        .lines("db/clovar.lst", {"борщ", "щи"})
        .lines("db/ingr.lst", {"свёкла:корнеплоды", "", "капуста", "соль:"})
        .lines("snedar.ini", {"1", "0"});
}

// The state is returned beside the result because a stopped start is also judged by what it had
// filled in by then.
struct Started {
    snedar::app::StartupResult result;
    snedar::app::StartupState state;
};

Started start(RecordingHost& host, FakePlatform& fake, const std::string& app) {
    Started s;
    // The folder must be known before the run: the first skin is loaded before the host is asked
    // for appFolder.
    s.state.appFolder = app;
    s.result = snedar::app::runStartup(host, s.state, fake.platform());
    return s;
}

bool has(const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST(Startup, StepsRunInOrder) {
    AppFolderBuilder app;
    install(app);
    // One title in the index and a count of 1 make it complete, so this start does not rebuild it
    // and no reindexing status appears in the log below.
    app.lines("db/base.ndx", {"##vol1.dat", "Борщ"}).lines("db/element.inf", {"1"});
    RecordingHost host(app.path());
    FakePlatform fake;
    auto s = start(host, fake, app.path());
    EXPECT_EQ(s.result.end, StartupEnd::Loaded);
    EXPECT_EQ(s.result.lastStep, StartupStep::Loaded);
    EXPECT_TRUE(fake.messages.empty());
    // The percentages equal i * 100 / 3 + 1 in whole numbers: 1 for entry 0, 34 for entry 1 and 67
    // for entry 2. Blin1.bmp is loaded twice in a row, and the links are set in the middle of the
    // skins. The whole log is compared, so an added, dropped or moved step fails the test.
    const std::vector<std::string> expected = {"layoutRatings",
                                               "status Загрузка оформления...",
                                               "skin /skins/sp3.bmp",
                                               "clearPrintList",
                                               "appFolder",
                                               "skin /skins/blin1.bmp",
                                               "skin /skins/blin1.bmp",
                                               "skin /skins/maso.bmp",
                                               "skin /skins/blin2.bmp",
                                               "skin /skins/povar.bmp",
                                               "skin /skins/makar.bmp",
                                               "skin /skins/blin3.bmp",
                                               "skin /skins/blin4.bmp",
                                               "copy Wallpaper8",
                                               "links",
                                               "skin /skins/clovar1.bmp",
                                               "skin /skins/Blin5.bmp",
                                               "skin /skins/FON1.bmp",
                                               "skin /skins/FON3.bmp",
                                               "LoadTabe",
                                               "words 2",
                                               "settings",
                                               "version Версия 3.3",
                                               "proxy",
                                               "ECODEorganization",
                                               "NewTabOrd",
                                               "status Обрабатывается статистика с серверов...",
                                               "StartStatObrab",
                                               "OutStatistica",
                                               "status Загрузка базы данных...",
                                               "catalog",
                                               "count 3",
                                               "status Отображение базы...",
                                               "status Отображение базы...1 %",
                                               "status Отображение базы...34 %",
                                               "status Отображение базы...67 %",
                                               "LoadListBase",
                                               "clearIngredients",
                                               "status Загрузка базы ингредиентов...",
                                               "ingredients",
                                               "status Программа загружена !"};
    EXPECT_EQ(host.log, expected);
    // One picture is assigned for each of the three catalog entries.
    EXPECT_EQ(host.pictures, 3);
    EXPECT_EQ(s.state.catalogCount, 3);
    // The first volume of the list stands at index 1, not 0.
    EXPECT_EQ(s.state.volumes.entries[1], "vol1.dat");
    // The text from the colon on is dropped and the empty line gives no name, so four lines become
    // three ingredients.
    EXPECT_EQ(host.ingredients, std::vector<std::string>({"свёкла", "капуста", "соль"}));
    ASSERT_EQ(fake.registry.size(), 1u);
    EXPECT_EQ(fake.registry[0], std::make_pair(std::string("initial/startdir"), app.path()));
}

TEST(Startup, CreditLabelsAppearAtTheirPercentages) {
    AppFolderBuilder app;
    // With more than 100 entries neighbouring ones share a percentage: i * 100 / 250 + 1 gives 1
    // for entries 0 to 2 and 2 for entries 3 and 4.
    install(app, 250);
    RecordingHost host(app.path());
    FakePlatform fake;
    start(host, fake, app.path());
    std::vector<std::string> credits;
    int percents = 0;
    for (const auto& l : host.log) {
        if (l.rfind("credit", 0) == 0)
            credits.push_back(l);
        if (l.find(" %") != std::string::npos)
            ++percents;
    }
    // There are 250 entries but 100 statuses, so a status is set when the value changes and not
    // for every entry.
    EXPECT_EQ(percents, 100); // each value once
    EXPECT_EQ(credits, std::vector<std::string>({"credit 0", "credit 1", "credit 2", "credit 3"}));
    EXPECT_TRUE(has(host.statuses, "Отображение базы...100 %"));
    // Label11 comes right after the status of 20 %.
    auto at = std::find(host.log.begin(), host.log.end(), "credit 0");
    // The log keeps statuses and credits in one sequence, so the entry before the label is the
    // status that brought it.
    EXPECT_EQ(*(at - 1), "status Отображение базы...20 %");
}

TEST(Startup, EmptyCatalogShowsNoPercentage) {
    AppFolderBuilder app;
    // A catalog without entries is a valid one: the start runs to its end, and no percentage is
    // worked out from a count of zero.
    install(app, 0);
    RecordingHost host(app.path());
    FakePlatform fake;
    auto s = start(host, fake, app.path());
    EXPECT_EQ(s.result.end, StartupEnd::Loaded);
    EXPECT_FALSE(std::any_of(host.statuses.begin(), host.statuses.end(),
                             [](const std::string& t) { return t.find(" %") != std::string::npos; }));
}

// Every case sets either remove or catalogError and leaves the other null; the test uses this to
// choose the message it expects.
struct StopCase {
    const char* name;
    const char* remove; // relative file to delete, or nullptr
    const char* catalogError;
    StartupStep step;
    const char* lastLog; // the last thing done before the stop
};

class StopsAtStep : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopsAtStep, ReportsTheFileAndDoesNoMore) {
    const StopCase& c = GetParam();
    AppFolderBuilder app;
    install(app);
    // The file is removed after the installation is complete, so it is the one thing the start
    // lacks.
    if (c.remove)
        std::filesystem::remove(app.file(c.remove));
    RecordingHost host(app.path());
    if (c.catalogError)
        host.catalogError = c.catalogError;
    FakePlatform fake;
    auto s = start(host, fake, app.path());
    EXPECT_EQ(s.result.end, StartupEnd::Stopped);
    EXPECT_EQ(s.result.lastStep, c.step);
    // Exactly one message may appear: a stop that is reported twice, or not at all, fails here.
    ASSERT_EQ(fake.messages.size(), 1u);
    const std::string shown = snedar::toUtf8(fake.messages[0].text);
    // A missing file must be named with its full path somewhere in the message, while a catalog
    // error has to be shown word for word.
    if (c.remove)
        EXPECT_NE(shown.find(app.file(c.remove)), std::string::npos) << shown;
    else
        EXPECT_EQ(shown, c.catalogError);
    EXPECT_EQ(host.log.back(), c.lastLog);
    // Nothing of the later steps: no volume list, no index.
    EXPECT_EQ(s.state.volumes.entries[1], "");
    EXPECT_FALSE(app.exists("db/base.ndx"));
    EXPECT_FALSE(has(host.statuses, "Программа загружена !"));
}

// The last log entry places a stop more finely than the step does. LastSkin and Links both end in
// StartupStep::Skins, but one stops after FON1.bmp and the other after the copied wallpaper. A
// missing skin never reaches loadSkin, so its own name is not in the log.
INSTANTIATE_TEST_SUITE_P(
    Cases, StopsAtStep,
    ::testing::Values(
        StopCase{"FirstSkin", "skins/sp3.bmp", nullptr, StartupStep::SplashSkin,
                 "status Загрузка оформления..."},
        StopCase{"LastSkin", "skins/FON3.bmp", nullptr, StartupStep::Skins, "skin /skins/FON1.bmp"},
        StopCase{"Links", "db/links.inf", nullptr, StartupStep::Skins, "copy Wallpaper8"},
        StopCase{"Dictionary", "db/clovar.lst", nullptr, StartupStep::DictionaryWords, "LoadTabe"},
        StopCase{"Catalog", "db/base.lst", nullptr, StartupStep::Catalog, "catalog"},
        StopCase{"CatalogLine", nullptr, "Неверная строка 7 в base.lst", StartupStep::Catalog, "catalog"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Startup, SkinNamesIgnoreLetterCase) {
    AppFolderBuilder app;
    install(app);
    // On a file system that tells letter case apart, the name the program asks for no longer
    // exists after this.
    std::filesystem::rename(app.file("skins/Blin5.bmp"), app.file("skins/blin5.BMP"));
    RecordingHost host(app.path());
    FakePlatform fake;
    auto s = start(host, fake, app.path());
    EXPECT_EQ(s.result.end, StartupEnd::Loaded);
    // The host receives the name found on disk, not the spelling the program uses.
    EXPECT_TRUE(has(host.log, "skin /skins/blin5.BMP"));
}

TEST(Startup, MissingVolumeListIsFatal) {
    AppFolderBuilder app;
    install(app);
    // This file is read after the catalog, so the start is already well under way when it fails.
    std::filesystem::remove(app.file("db/base.inf"));
    RecordingHost host(app.path());
    FakePlatform fake;
    auto s = start(host, fake, app.path());
    // Unlike the missing files above, this one ends the start as Fatal and not as Stopped, with a
    // fixed text that names no path.
    EXPECT_EQ(s.result.end, StartupEnd::Fatal);
    EXPECT_EQ(s.result.lastStep, StartupStep::VolumeList);
    EXPECT_EQ(fake.messageTexts(), std::vector<std::string>({"Ошибка чтения индекса базы данных"}));
    EXPECT_FALSE(has(host.log, "clearIngredients"));
    EXPECT_FALSE(app.exists("db/base.ndx"));
}

// An index is trusted only when a finished rebuild wrote it: missing, cut
// short by a killed rebuild, or without its count, it is built again.
struct IndexCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the list capture nothing.
    void (*arrange)(AppFolderBuilder&);
};
class StartupIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(StartupIndex, IsRebuiltUnlessComplete) {
    AppFolderBuilder app;
    install(app);
    // The case's files are added on top of the finished installation, just before the start.
    GetParam().arrange(app);
    RecordingHost host(app.path());
    FakePlatform fake;
    auto s = start(host, fake, app.path());
    EXPECT_EQ(s.result.end, StartupEnd::Loaded);
    EXPECT_TRUE(s.result.reindexed);
    const auto& st = host.statuses;
    ASSERT_GE(st.size(), 2u);
    // The rebuild is announced next to last, so it comes after all the loading and right before
    // the final status.
    EXPECT_EQ(st[st.size() - 2], "Переиндексация данных !");
    EXPECT_EQ(st.back(), "Программа загружена !");
    EXPECT_TRUE(app.exists("db/base.ndx"));
    EXPECT_TRUE(app.exists("db/element.inf"));
    // The rebuilt index must pass the completeness check itself; otherwise the next start would
    // build it again.
    EXPECT_TRUE(snedar::titleIndexComplete(app.path()));
    EXPECT_TRUE(fake.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupIndex,
    ::testing::Values(IndexCase{"Missing", [](AppFolderBuilder&) {}},
                      IndexCase{
                          "CutShort",
                          [](AppFolderBuilder& a) {
                              // The index holds one title while the count says 3, so it is not
                              // taken as complete. The same index with a count of 1 is accepted in
                              // StepsRunInOrder.
                              a.lines("db/base.ndx", {"##vol1.dat", "Борщ"}).lines("db/element.inf", {"3"});
                          }},
                      IndexCase{"WithoutCount",
                                [](AppFolderBuilder& a) {
                                    a.lines("db/base.ndx", {"##vol1.dat", "Борщ"});
                                }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Startup, MissingIngredientsEndAfterTheirStep) {
    AppFolderBuilder app;
    install(app);
    // A missing ingredient list ends the start quietly: no message is shown, and the end has a
    // value of its own instead of Stopped.
    std::filesystem::remove(app.file("db/ingr.lst"));
    RecordingHost host(app.path());
    FakePlatform fake;
    auto s = start(host, fake, app.path());
    EXPECT_EQ(s.result.end, StartupEnd::NoIngredients);
    EXPECT_EQ(s.result.lastStep, StartupStep::Ingredients);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(host.statuses.back(), "Загрузка базы ингредиентов...");
    // The index comes after the ingredients, so it is not built, although the volume list has
    // already been read.
    EXPECT_FALSE(app.exists("db/base.ndx"));
    EXPECT_EQ(s.state.volumes.entries[1], "vol1.dat");
}

TEST(Startup, FirstRunOpensTheIntroductionAndWarns) {
    AppFolderBuilder app;
    install(app);
    // The missing settings file is what makes this a first run.
    std::filesystem::remove(app.file("snedar.ini"));
    RecordingHost host(app.path());
    FakePlatform fake;
    auto s = start(host, fake, app.path());
    EXPECT_TRUE(s.result.firstRun);
    EXPECT_EQ(fake.opened, std::vector<std::string>({app.path() + "/html/index.htm"}));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(snedar::toUtf8(fake.messages[0].caption), "Внимание !");
    EXPECT_EQ(snedar::toUtf8(fake.messages[0].text), "Если Вы провели установку программы с CD диска,\r\n"
                                                     "Вы можете подключить графику. Указав в разделе\r\n"
                                                     "настройки путь к ней.");
    // These are the default settings. They differ from those of an empty snedar.ini, where
    // secretAtStart is off.
    EXPECT_TRUE(s.state.settings.secretAtStart);
    EXPECT_FALSE(s.state.settings.doubleClick);
    EXPECT_FALSE(s.state.settings.leaveTraces);
    EXPECT_TRUE(s.state.settings.insertSecrets);
    EXPECT_EQ(s.state.settings.picturesFolder, app.path() + "/images");
    // The introduction and the warning do not cut the start short; it still loads everything.
    EXPECT_EQ(s.result.end, StartupEnd::Loaded);
}

// The program's own order around the main window.
class RecordingProgram : public snedar::app::ProgramHost {
public:
    std::vector<std::string> log;
    // A test sets end and flag before the run to choose how the main window's start ends and
    // whether the secret window is shown.
    StartupEnd end = StartupEnd::Loaded;
    bool flag = true;
    void setApplicationTitle() override { log.push_back("title"); }
    void createSplash() override { log.push_back("createSplash"); }
    void showSplash() override { log.push_back("showSplash"); }
    void processEvents() override { log.push_back("pump"); }
    // Only end is set in the result; its other fields keep what default initialization gives them.
    snedar::app::StartupResult createMainWindow() override {
        log.push_back("createMain");
        snedar::app::StartupResult r;
        r.end = end;
        return r;
    }
    void createPictureWindow() override { log.push_back("picture"); }
    void createWaitWindow() override { log.push_back("wait"); }
    void hideSplash() override { log.push_back("hideSplash"); }
    bool secretAtStart() override { return flag; }
    // The flag becomes part of the entry, so the log tells a shown window from one that was just
    // created.
    void createSecretWindow(bool show) override { log.push_back(show ? "secretShown" : "secretMade"); }
    void releaseSplash() override { log.push_back("releaseSplash"); }
    // Returns at once, so runProgram can finish without any window events.
    int runMessageLoop() override {
        log.push_back("loop");
        return 0;
    }
};

TEST(ProgramStart, WindowsComeInOrder) {
    RecordingProgram p;
    EXPECT_EQ(snedar::app::runProgram(p), 0);
    // Events are pumped twice between showing the splash and creating the main window. The secret
    // window comes after the splash is hidden but before it is released.
    EXPECT_EQ(p.log, std::vector<std::string>({"title", "createSplash", "showSplash", "pump", "pump",
                                               "createMain", "picture", "wait", "hideSplash", "secretShown",
                                               "releaseSplash", "loop"}));
    RecordingProgram off;
    off.flag = false;
    // Missing ingredients do not end the program: the message loop still runs. With flag off the
    // secret window is created all the same, but not shown.
    off.end = StartupEnd::NoIngredients;
    snedar::app::runProgram(off);
    EXPECT_TRUE(has(off.log, "secretMade"));
    EXPECT_EQ(off.log.back(), "loop");
}

TEST(ProgramStart, FatalStartEndsWithoutTheWindow) {
    RecordingProgram p;
    p.end = StartupEnd::Fatal;
    // After a fatal start the exit code is 1, neither the secret window nor the message loop is
    // reached.
    EXPECT_EQ(snedar::app::runProgram(p), 1);
    EXPECT_FALSE(has(p.log, "loop"));
    EXPECT_FALSE(has(p.log, "secretShown"));
}

} // namespace
