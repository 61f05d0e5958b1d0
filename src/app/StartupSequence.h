#pragma once

#include <string>
#include <vector>

#include "app/CatalogStep.h"
#include "app/Proxy.h"
#include "app/Settings.h"
#include "common/Platform.h"
#include "recipes/VolumeTable.h"

namespace snedar::app {

// "Версия 3.3"
const std::string& versionText();

// The status texts of the splash, Windows-1251.
const std::string& statusLoadingSkin(); // "Загрузка оформления..."
const std::string& statusStatistics(); // "Обрабатывается статистика с серверов..."
const std::string& statusLoadingDatabase();    // "Загрузка базы данных..."
const std::string& statusShowingDatabase();    // "Отображение базы..."
const std::string& statusLoadingIngredients(); // "Загрузка базы ингредиентов..."
const std::string& statusReindexing();         // "Переиндексация данных !"
const std::string& statusLoaded();             // "Программа загружена !"
std::string percentStatus(int percent);        // "Отображение базы...37 %"

// One row of the skin table: a picture file and the controls that show it.
struct SkinRow {
    const char* file;                  // relative to the application folder, e.g. "/skins/sp3.bmp"
    std::vector<const char*> controls; // objectNames, in loading order
    const char* copyFrom = nullptr;    // the row takes the picture of this control instead of a file
    bool linksFirst = false;           // db/links.inf goes to the links view before this picture
};
// The skin table in loading order; row 0 is the splash picture, the others come with the other skins.
const std::vector<SkinRow>& skinTable();

// The steps of the start-up, in the order they run.
enum class StartupStep {
    None,
    ClearVolumes,      // the volume list emptied
    LayoutPages,       // the ratings page laid out, the full-search selection cleared
    SkinStatus,        // "Загрузка оформления..."
    SplashSkin,        // the first picture of the skin table
    AppFolder,         // the application folder determined
    RegistryFolder,    // the folder recorded in the registry
    Skins,             // the other pictures, the links text among them
    ExtraTables,       // the list of extra tables
    DictionaryWords,   // db/clovar.lst
    Settings,          // snedar.ini (or the first run's defaults)
    VersionLabel,      // "Версия 3.3"
    Proxy,             // proxy.inf
    ReferenceTables,   // additives, weights, rating statistics
    DatabaseStatus,    // "Загрузка базы данных..."
    Catalog,           // db/base.lst into the tree
    CatalogCount,      // the entry count shown
    ShowingStatus,     // "Отображение базы..."
    CatalogPictures,   // the tree's pictures, with the credits
    Marks,             // the catalog marks
    VolumeList,        // db/base.inf
    IngredientsStatus, // the ingredient list emptied, "Загрузка базы ингредиентов..."
    Ingredients,       // db/ingr.lst
    TitleIndex,        // the title index rebuilt unless complete
    Loaded,            // "Программа загружена !"
};

enum class CreditLabel { kAuthors, kProgram, kDesign, kRecipes };

// The windows' side of the start-up. Every step that touches a window or
// another page goes through here; the sequence itself needs no window.
class StartupHost {
public:
    virtual ~StartupHost() = default;

    virtual void setStatus(const std::string& cp1251Text) = 0;
    virtual void processEvents() = 0;
    // The application folder (UTF-8).
    virtual std::string determineAppFolder() = 0;

    // Laying out the pages.
    virtual void layoutRatingsPage() {}
    virtual void clearFullSearchSelection() {}
    // A skin picture: path is the file found on disk; false when it cannot be loaded.
    [[nodiscard]] virtual bool loadSkin(const std::string& utf8Path, const SkinRow& row) = 0;
    // A row without a file: the picture of row.copyFrom goes to row.controls.
    virtual void copySkin(const SkinRow& row) { (void)row; }
    virtual void clearPrintList() {}
    // db/links.inf into the links view.
    virtual void setLinksText(const std::vector<std::string>& cp1251Lines) { (void)cp1251Lines; }
    // The list of extra tables.
    virtual void LoadTabe() {}
    // db/clovar.lst into the dictionary's word list.
    virtual void setDictionaryWords(const std::vector<std::string>& cp1251Words) { (void)cp1251Words; }
    // The settings read (or the defaults of the first run).
    virtual void applySettings(const Settings& s) { (void)s; }
    // The version label.
    virtual void setVersionLabel(const std::string& cp1251Text) { (void)cp1251Text; }
    // The proxy settings.
    virtual void setProxy(const ProxySettings& p) { (void)p; }
    // The reference tables and the rating statistics.
    virtual void ECODEorganization() {}
    virtual void NewTabOrd() {}
    virtual void StartStatObrab() {}
    virtual void OutStatistica() {}
    // The catalog: empty the tree and load db/base.lst; the count or the error.
    // Once the folder is known: the catalog may be read ahead, meanwhile.
    virtual void prefetchCatalog(const std::string& appFolder) { (void)appFolder; }
    virtual CatalogLoad loadCatalog(const std::string& appFolder) { return loadCatalogEntries(appFolder); }
    // The catalog's entry count.
    virtual void showCatalogCount(int count) { (void)count; }
    // The catalog pictures: one entry's picture.
    virtual void assignCatalogPicture(int entry) { (void)entry; }
    virtual void showCredit(CreditLabel label) { (void)label; }
    // The catalog marks.
    virtual void LoadListBase() {}
    // The ingredient list, emptied and then filled.
    // The first run's introduction (UTF-8 path); false: the desktop opens it.
    virtual bool showIntroduction(const std::string& utf8Path) {
        (void)utf8Path;
        return false;
    }
    virtual void clearIngredients() {}
    virtual void setIngredients(const std::vector<std::string>& cp1251Names) { (void)cp1251Names; }
    // Whether the title index is whole (titleIndexComplete, unless the host checked ahead).
    virtual bool titleIndexComplete(const std::string& appFolder);
};

enum class StartupEnd {
    Loaded,        // every step done
    NoIngredients, // db/ingr.lst missing: ended at the ingredients, the window opens
    Stopped,       // a loader failed: reported, the window opens as far as it was built
    Fatal,         // db/base.inf missing: reported, the program must end now
};

struct StartupResult {
    StartupEnd end = StartupEnd::Loaded;
    StartupStep lastStep = StartupStep::None; // the last step begun
    std::string error;                        // Windows-1251, for Stopped
    bool firstRun = false;
    bool reindexed = false;
    int catalogCount = 0;
};

// The state runStartup fills, kept by the main window for the whole run.
struct StartupState {
    std::string appFolder; // known from the splash before the first skin; set again with AppFolder
    VolumeTable volumes;
    Settings settings;
    ProxySettings proxy;
    int catalogCount = 0;
};

// The main window's creation handler, every StartupStep in order, over host and platform
// (messages, shell, registry). Errors of the loaders are shown through
// platform.messages; so is the fatal message.
[[nodiscard]] StartupResult runStartup(StartupHost& host, StartupState& state, const Platform& platform);

// The ingredient names of db/ingr.lst lines: non-empty lines up to their first colon.
std::vector<std::string> ingredientNames(const std::vector<std::string>& lines);

} // namespace snedar::app
