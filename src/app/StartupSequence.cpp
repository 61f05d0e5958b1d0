/*
 * Runs the program's start-up as one chain of stages behind an interface, so the order is fixed
 * here while the window work is left to StartupHost. runStartup builds a Run, and its go() calls
 * the stages until one returns false. The stages share the caller's StartupState and one
 * StartupResult: a step is recorded before its work begins, and a stage that gives up sets the end
 * reason first. The order matters because later stages read what earlier ones stored, above all
 * the application folder and the volume table. Texts meant for display are converted to
 * Windows-1251 once and kept.
 */
#include "app/StartupSequence.h"

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/TextFile.h"
#include "recipes/TitleIndex.h"

namespace snedar::app {

namespace {

// The accessors below keep the result in a function-local static, so the conversion runs on the
// first call and the returned reference stays valid afterwards.
std::string lit(const char* utf8) {
    return cp1251(utf8);
}

} // namespace

const std::string& versionText() {
    // SNEDAR_VERSION is joined to the text by the preprocessor's literal concatenation, so it must
    // be defined as a quoted string literal.
    static const std::string t = lit("Версия " SNEDAR_VERSION);
    return t;
}
const std::string& statusLoadingSkin() {
    static const std::string t = lit("Загрузка оформления...");
    return t;
}
const std::string& statusStatistics() {
    static const std::string t = lit("Обрабатывается статистика с серверов...");
    return t;
}
const std::string& statusLoadingDatabase() {
    static const std::string t = lit("Загрузка базы данных...");
    return t;
}
const std::string& statusShowingDatabase() {
    static const std::string t = lit("Отображение базы...");
    return t;
}
const std::string& statusLoadingIngredients() {
    static const std::string t = lit("Загрузка базы ингредиентов...");
    return t;
}
const std::string& statusReindexing() {
    static const std::string t = lit("Переиндексация данных !");
    return t;
}
const std::string& statusLoaded() {
    static const std::string t = lit("Программа загружена !");
    return t;
}
std::string percentStatus(int percent) {
    return statusShowingDatabase() + std::to_string(percent) + " %";
}

// The row order is part of the behaviour. Row 0 is loaded alone as the splash, and the row without
// a file copies the picture of Wallpaper8, so it must stay below the row that loads that control.
// A file listed twice, such as blin1.bmp, is passed to the host once for each of its rows.
const std::vector<SkinRow>& skinTable() {
    static const std::vector<SkinRow> rows = {
        {"/skins/sp3.bmp", {"Image6"}},
        {"/skins/blin1.bmp", {"Wallpaper5", "Panel30", "GradPan4"}},
        {"/skins/blin1.bmp", {"Wallpaper6", "Wallpaper13"}},
        {"/skins/maso.bmp", {"Image12", "Image13"}},
        {"/skins/blin2.bmp", {"Wallpaper4"}},
        {"/skins/povar.bmp", {"Image10"}},
        {"/skins/makar.bmp", {"Wallpaper8", "Wallpaper9"}},
        {"/skins/blin3.bmp", {"Image11"}},
        {"/skins/blin4.bmp", {"Wallpaper1"}},
        {nullptr, {"Wallpaper2"}, "Wallpaper8"},
        {"/skins/clovar1.bmp", {"Wallpaper12", "Wallpaper11", "Wallpaper10"}, nullptr, true},
        {"/skins/Blin5.bmp", {"Wallpaper14"}},
        {"/skins/FON1.bmp", {"TGG"}},
        {"/skins/FON3.bmp", {"ListBox14"}},
    };
    return rows;
}

// Keeps the order of the lines and any duplicates. A line such as "salt:5:g" gives "salt", one
// without a colon is taken whole, and one that starts with a colon gives an empty name that is
// kept.
std::vector<std::string> ingredientNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    names.reserve(lines.size());
    for (const auto& l : lines) {
        if (l.empty())
            continue;
        auto colon = l.find(':');
        names.push_back(colon == std::string::npos ? l : l.substr(0, colon));
    }
    return names;
}

bool StartupHost::titleIndexComplete(const std::string& appFolder) {
    // The namespace qualifier is needed: a bare titleIndexComplete would find this member first
    // and call itself without end.
    return snedar::titleIndexComplete(appFolder);
}

namespace {

// A file named by the table, found ignoring letter case as copied installations need.
std::string skinPath(const std::string& appFolder, const char* relative) {
    // The path is cut at its last slash, so a table entry must contain one. With the folder
    // "/opt/app", "/skins/Blin5.bmp" becomes the directory "/opt/app/skins" and the name
    // "Blin5.bmp".
    std::string rel(relative);
    auto slash = rel.rfind('/');
    return findIgnoringCase(appFolder + rel.substr(0, slash), rel.substr(slash + 1));
}

// Holds references to the host, the state and the platform, so it must not outlive them;
// runStartup uses it as a temporary within one call.
class Run {
public:
    Run(StartupHost& host, StartupState& state, const Platform& platform)
        : m_host(host), m_state(state), m_platform(platform) {}

    // Walks a table of member pointers, so adding or moving a stage means editing that list. The
    // default end in m_result is Loaded, which is why a stage must set another end before it
    // returns false.
    StartupResult go() {
        // A stage returns false when the start-up ends there; m_result says how.
        for (bool (Run::*stage)() : {&Run::pagesAndSplash, &Run::folderAndSkins, &Run::tablesAndSettings,
                                     &Run::catalog, &Run::volumes, &Run::ingredients, &Run::titleIndex})
            if (!(this->*stage)())
                break;
        return m_result;
    }

private:
    bool pagesAndSplash() {
        step(StartupStep::ClearVolumes);
        m_state.volumes.clear();

        step(StartupStep::LayoutPages);
        m_host.layoutRatingsPage();
        m_host.clearFullSearchSelection();

        step(StartupStep::SkinStatus);
        status(statusLoadingSkin());

        step(StartupStep::SplashSkin);
        // The folder is determined only in the next stage, so this picture is looked up in
        // whatever m_state.appFolder the caller has already set.
        if (!loadSkinRow(skinTable()[0]))
            return false;
        m_host.clearPrintList();
        return true;
    }

    bool folderAndSkins() {
        step(StartupStep::AppFolder);
        // Replaces the caller's value; the paths of the later stages are built from this one. The
        // prefetch has to follow because it is given the new folder.
        m_state.appFolder = m_host.determineAppFolder();
        m_host.prefetchCatalog(m_state.appFolder);

        step(StartupStep::RegistryFolder);
        // The registry pointer may be null, and then the folder is simply not recorded.
        if (m_platform.registry)
            m_platform.registry->setValue("initial/startdir", m_state.appFolder);

        step(StartupStep::Skins);
        const auto& skins = skinTable();
        // Starts at 1 because the splash stage has already loaded row 0. A picture or a links file
        // that cannot be read ends the whole start-up here.
        for (std::size_t i = 1; i < skins.size(); ++i) {
            if (skins[i].linksFirst && !loadLinks())
                return false;
            if (!loadSkinRow(skins[i]))
                return false;
        }
        return true;
    }

    // Only a missing word list ends the start-up in this stage. Missing settings are treated as a
    // first run, and a missing proxy file is ignored.
    bool tablesAndSettings() {
        const std::string& app = m_state.appFolder;
        step(StartupStep::ExtraTables);
        m_host.LoadTabe();

        step(StartupStep::DictionaryWords);
        auto words = loadList(app + "/db/clovar.lst");
        if (!words)
            return false;
        m_host.setDictionaryWords(*words);

        step(StartupStep::Settings);
        readSettings();

        step(StartupStep::VersionLabel);
        m_host.setVersionLabel(versionText());

        step(StartupStep::Proxy);
        (void)readProxyFile(app, m_state.proxy); // without proxy.inf there is no proxy: the fields stay empty
        m_host.setProxy(m_state.proxy);

        step(StartupStep::ReferenceTables);
        m_host.ECODEorganization();
        m_host.NewTabOrd();
        status(statusStatistics());
        m_host.processEvents();
        m_host.StartStatObrab();
        m_host.OutStatistica();
        return true;
    }

    bool catalog() {
        step(StartupStep::DatabaseStatus);
        status(statusLoadingDatabase());

        step(StartupStep::Catalog);
        CatalogLoad catalog = m_host.loadCatalog(m_state.appFolder);
        if (!catalog.ok) {
            stop(catalog.error);
            return false;
        }
        // The count is stored twice: the state stays with the main window, while the result only
        // reports on this run.
        m_state.catalogCount = catalog.count;
        m_result.catalogCount = catalog.count;

        step(StartupStep::CatalogCount);
        m_host.showCatalogCount(catalog.count);

        step(StartupStep::ShowingStatus);
        m_host.processEvents();
        m_host.processEvents();
        status(statusShowingDatabase());

        step(StartupStep::CatalogPictures);
        givePictures(catalog.count);
        return true;
    }

    bool volumes() {
        step(StartupStep::Marks);
        m_host.LoadListBase();

        step(StartupStep::VolumeList);
        // The loader is given the platform for its own messages, so only the end is set here and
        // m_result.error stays empty. A status other than Fatal lets the start-up go on.
        if (LoadVolumeList(m_state.appFolder, m_state.volumes, m_platform) == LoadStatus::Fatal) {
            m_result.end = StartupEnd::Fatal;
            return false;
        }
        return true;
    }

    bool ingredients() {
        step(StartupStep::IngredientsStatus);
        m_host.clearIngredients();
        status(statusLoadingIngredients());

        step(StartupStep::Ingredients);
        // Reads directly instead of through loadList, because a missing file here ends with
        // NoIngredients and shows no message. The host's list was cleared before, so it stays
        // empty, and the title index stage is not reached.
        auto lines = readLines(m_state.appFolder + "/db/ingr.lst");
        if (!lines) {
            m_result.end = StartupEnd::NoIngredients;
            return false;
        }
        m_host.setIngredients(ingredientNames(*lines));
        return true;
    }

    bool titleIndex() {
        step(StartupStep::TitleIndex);
        // A complete index skips the rebuild. Otherwise createindex works from the volume table
        // that volumes() filled, so this stage has to come after it.
        if (!m_host.titleIndexComplete(m_state.appFolder)) {
            m_host.processEvents();
            status(statusReindexing());
            IndexBuild built = createindex(m_state.appFolder, m_state.volumes, m_platform);
            m_host.processEvents();
            if (built.status == LoadStatus::Fatal) {
                m_result.end = StartupEnd::Fatal;
                return false;
            }
            m_result.reindexed = true;
        }

        step(StartupStep::Loaded);
        status(statusLoaded());
        m_result.end = StartupEnd::Loaded;
        return true;
    }

    // Called before the work of a step, so after a failure lastStep names the step that failed and
    // not the last one that succeeded.
    void step(StartupStep n) { m_result.lastStep = n; }

    // Events are processed right after the text is set, since the work that follows runs on the
    // same call chain and would otherwise hold the update back.
    void status(const std::string& text) {
        m_host.setStatus(text);
        m_host.processEvents();
    }

    // Shows the error and records it, but does not end anything by itself: the calling stage must
    // still return false.
    StartupResult& stop(const std::string& error) {
        m_platform.message(error);
        m_result.end = StartupEnd::Stopped;
        m_result.error = error;
        return m_result;
    }

    bool loadSkinRow(const SkinRow& row) {
        if (!row.file) {
            m_host.copySkin(row);
            return true;
        }
        std::string path = skinPath(m_state.appFolder, row.file);
        // The file is tested first, so loadSkin is not called for a path that cannot be opened. A
        // picture that opens but fails to load is reported with the same message.
        if (!canOpenForReading(path) || !m_host.loadSkin(path, row)) {
            stop(cannotOpenMessage(path));
            return false;
        }
        return true;
    }

    // An empty result means the error has already been shown and recorded, so callers only have to
    // return false.
    std::optional<std::vector<std::string>> loadList(const std::string& path) {
        auto lines = readLines(path);
        if (!lines)
            stop(cannotOpenMessage(path));
        return lines;
    }

    bool loadLinks() {
        auto lines = loadList(m_state.appFolder + "/db/links.inf");
        if (!lines)
            return false;
        m_host.setLinksText(*lines);
        return true;
    }

    // A settings file that cannot be read counts as the first run: the introduction is shown, the
    // default pictures folder is set and a hint is displayed. Both branches apply the settings to
    // the host.
    void readSettings() {
        const std::string& app = m_state.appFolder;
        auto read = readSettingsFile(app);
        if (read) {
            m_state.settings = *read;
            m_host.applySettings(m_state.settings);
            return;
        }
        m_result.firstRun = true;
        // The shell is asked only when the host did not show the page itself and a shell exists.
        if (!m_host.showIntroduction(app + "/html/index.htm") && m_platform.shell)
            m_platform.shell->openDocument(app + "/html/index.htm");
        m_state.settings.picturesFolder = defaultPicturesFolder(app);
        m_host.applySettings(m_state.settings);
        static const std::string text = cp1251("Если Вы провели установку программы с CD диска,\r\n"
                                               "Вы можете подключить графику. Указав в разделе\r\n"
                                               "настройки путь к ней.");
        static const std::string caption = cp1251("Внимание !");
        m_platform.message(text, caption);
    }

    // Gives the entries their pictures and moves the percentage along. With a count of zero the
    // loop does not run, so the division by count is not reached.
    void givePictures(int count) {
        int last = 0;
        for (int i = 0; i < count; ++i) {
            m_host.assignCatalogPicture(i);
            // Gives 1 to 100. With 250 entries, entries 0 to 2 give 1, entry 3 gives 300 / 250 + 1
            // = 2, and entry 249 gives 99 + 1 = 100. The product is computed as long long so that
            // a large index does not overflow int.
            int p = static_cast<int>(static_cast<long long>(i) * 100 / count) + 1;
            // The status and the event processing run only when the percentage changes, so at most
            // 100 times however long the catalog is.
            if (p == last)
                continue;
            last = p;
            m_host.setStatus(percentStatus(p));
            // With 100 entries or more p takes each value from 1 to 100 once, so each credit is
            // shown once. Smaller catalogs skip some values.
            switch (p) {
            case 20:
                m_host.showCredit(CreditLabel::kAuthors);
                break;
            case 40:
                m_host.showCredit(CreditLabel::kProgram);
                break;
            case 60:
                m_host.showCredit(CreditLabel::kDesign);
                break;
            case 80:
                m_host.showCredit(CreditLabel::kRecipes);
                break;
            default:
                break;
            }
            m_host.processEvents();
        }
    }

    StartupHost& m_host;
    StartupState& m_state;
    const Platform& m_platform;
    StartupResult m_result;
};

} // namespace

StartupResult runStartup(StartupHost& host, StartupState& state, const Platform& platform) {
    return Run(host, state, platform).go();
}

} // namespace snedar::app
