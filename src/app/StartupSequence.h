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
const std::string& statusLoadingSkin();        // "Загрузка оформления..."
const std::string& statusLoadingDatabase();    // "Загрузка базы данных..."
const std::string& statusShowingDatabase();    // "Отображение базы..."
const std::string& statusLoadingIngredients(); // "Загрузка базы инградиентов..."
const std::string& statusReindexing();         // "Переиндексация данных !"
const std::string& statusLoaded();             // "Программа загружена !"
std::string percentStatus(int percent);        // "Отображение базы...37 %"

// One row of the skin table: a picture file and the controls that show it.
struct SkinRow {
    const char* file;                  // relative to the application folder, e.g. "/skins/sp3.bmp"
    std::vector<const char*> controls; // objectNames, in loading order
    const char* copyFrom = nullptr;    // the row takes the picture of this control instead of a file
};
// The skin table in loading order; row 0 is loaded at step 4, the others at step 7.
const std::vector<SkinRow>& skinTable();

enum class CreditLabel { Label11, Label8, Label9, Label10 };

// The windows' side of the start-up. Every step that touches a window or
// another page goes through here; the sequence itself needs no window.
class StartupHost {
public:
    virtual ~StartupHost() = default;

    virtual void setStatus(const std::string& cp1251Text) = 0;
    virtual void processEvents() = 0;
    // Step 5: the application folder (UTF-8).
    virtual std::string determineAppFolder() = 0;

    // Step 2.
    virtual void layoutRatingsPage() {}
    virtual void clearFullSearchSelection() {}
    // Steps 4 and 7: path is the file found on disk; false when it cannot be loaded.
    virtual bool loadSkin(const std::string& utf8Path, const SkinRow& row) = 0;
    // A row without a file: the picture of row.copyFrom goes to row.controls.
    virtual void copySkin(const SkinRow& row) { (void)row; }
    virtual void clearPrintList() {}
    // Step 7: db/links.inf into the links view.
    virtual void setLinksText(const std::vector<std::string>& cp1251Lines) { (void)cp1251Lines; }
    // Step 8.
    virtual void LoadTabe() {}
    // Step 9: db/clovar.lst into the dictionary's word list.
    virtual void setDictionaryWords(const std::vector<std::string>& cp1251Words) { (void)cp1251Words; }
    // Step 10: the settings read (or the defaults of the first run).
    virtual void applySettings(const Settings& s) { (void)s; }
    // Step 11.
    virtual void setVersionLabel(const std::string& cp1251Text) { (void)cp1251Text; }
    // Step 12.
    virtual void setProxy(const ProxySettings& p) { (void)p; }
    // Step 13.
    virtual void ECODEorganization() {}
    virtual void NewTabOrd() {}
    virtual void StartStatObrab() {}
    virtual void OutStatistica() {}
    // Step 15: empty the tree and load db/base.lst; the count or the error.
    virtual CatalogLoad loadCatalog(const std::string& appFolder) { return loadCatalogEntries(appFolder); }
    // Step 16.
    virtual void showCatalogCount(int count) { (void)count; }
    // Step 18: one entry's picture.
    virtual void assignCatalogPicture(int entry) { (void)entry; }
    virtual void showCredit(CreditLabel label) { (void)label; }
    // Step 19.
    virtual void LoadListBase() {}
    // Steps 21 and 22: the ingredient list, emptied and then filled.
    virtual void clearIngredients() {}
    virtual void setIngredients(const std::vector<std::string>& cp1251Names) { (void)cp1251Names; }
};

enum class StartupEnd {
    Loaded,        // every step done
    NoIngredients, // db/ingr.lst missing: ended after step 22, the window opens
    Stopped,       // a loader failed: reported, the window opens as far as it was built
    Fatal,         // db/base.inf missing: reported, the program must end now
};

struct StartupResult {
    StartupEnd end = StartupEnd::Loaded;
    int lastStep = 0;  // the last step begun
    std::string error; // Windows-1251, for Stopped
    bool firstRun = false;
    bool reindexed = false;
    int catalogCount = 0;
};

// The state FormCreate fills, kept by the main window for the whole run.
struct StartupState {
    std::string appFolder; // known from the splash before step 4; set again at step 5
    VolumeTable volumes;
    Settings settings;
    ProxySettings proxy;
    int catalogCount = 0;
};

// The main window's creation handler, steps 1 to 24, over host and platform
// (messages, shell, registry). Errors of the loaders are shown through
// platform.messages; so is the fatal message.
StartupResult FormCreate(StartupHost& host, StartupState& state, const Platform& platform);

// The ingredient names of db/ingr.lst lines: non-empty lines up to their first colon.
std::vector<std::string> ingredientNames(const std::vector<std::string>& lines);

} // namespace snedar::app
