#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "app/Proxy.h"
#include "app/Settings.h"
#include "app/StartupSequence.h"
#include "common/Platform.h"
#include "recipes/VolumeTable.h"

class QLabel;
class QStatusBar;
class QTabWidget;
class TSplashF;
class Timagout;
class TForm3;

class CatalogPage;
class PersonalPage;
class RatedPage;
class FullSearchPage;
class IngredientPage;
class QuickPage;
class RandomPage;
class PrintPage;
class DictionaryPage;
class AdditivesPage;
class BarcodePage;
class OldTablesPage;
class WeightsPage;
class CaloriesPage;
class OtherTablesPage;
class SecretsPage;
class SettingsPage;
class AboutCopyrightPage;
class AboutLinksPage;
class AboutProgramPage;
class UpdatePage;
class RatingsPage;

// The main window: every page, and the state that lives for the whole run.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // platform: the seams the window and its pages use (not owned).
    explicit TForm1(const snedar::Platform& platform, QWidget* parent = nullptr);
    ~TForm1() override;

    // The loading steps, with the splash showing their status (splash may be null).
    // appFolder: the folder found when the splash was made.
    snedar::app::StartupResult FormCreate(TSplashF* splash, const std::string& appFolder);
    const snedar::app::StartupResult& startupResult() const { return m_startup; }

    // Shared state.
    const snedar::Platform& platform() const { return m_platform; }
    // UTF-8 path of the application folder, without a trailing "/".
    const std::string& appFolder() const { return m_state.appFolder; }
    snedar::VolumeTable& volumes() { return m_state.volumes; }
    // The five settings; the settings page's check boxes keep them current.
    snedar::app::Settings& settings() { return m_state.settings; }
    void applySettings(const snedar::app::Settings& s);
    snedar::app::ProxySettings& proxy() { return m_state.proxy; }
    int catalogCount() const { return m_state.catalogCount; }
    void setCatalogCount(int n) { m_state.catalogCount = n; }
    snedar::app::StartupState& state() { return m_state; }

    // The windows that live for the run beside the main window (owned here).
    void setPictureWindow(std::unique_ptr<Timagout> w);
    void setWaitWindow(std::unique_ptr<TForm3> w);
    Timagout* pictureWindow() { return m_pictureWindow.get(); }
    TForm3* waitWindow() { return m_waitWindow.get(); }

    // Status bar panels 0 (200 px) and 1 (50 px).
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

    // Pages.
    CatalogPage& catalogPage() { return *m_catalog; }
    PersonalPage& personalPage() { return *m_personal; }
    RatedPage& ratedPage() { return *m_rated; }
    FullSearchPage& fullSearchPage() { return *m_fullSearch; }
    IngredientPage& ingredientPage() { return *m_ingredient; }
    QuickPage& quickPage() { return *m_quick; }
    RandomPage& randomPage() { return *m_random; }
    PrintPage& printPage() { return *m_print; }
    DictionaryPage& dictionaryPage() { return *m_dictionary; }
    AdditivesPage& additivesPage() { return *m_additives; }
    BarcodePage& barcodePage() { return *m_barcode; }
    OldTablesPage& oldTablesPage() { return *m_oldTables; }
    WeightsPage& weightsPage() { return *m_weights; }
    CaloriesPage& caloriesPage() { return *m_calories; }
    OtherTablesPage& otherTablesPage() { return *m_otherTables; }
    SecretsPage& secretsPage() { return *m_secrets; }
    SettingsPage& settingsPage() { return *m_settingsPage; }
    AboutCopyrightPage& aboutCopyrightPage() { return *m_aboutCopyright; }
    AboutLinksPage& aboutLinksPage() { return *m_aboutLinks; }
    AboutProgramPage& aboutProgramPage() { return *m_aboutProgram; }
    UpdatePage& updatePage() { return *m_update; }
    RatingsPage& ratingsPage() { return *m_ratings; }

    // Page controls: PageControl1 the top level; PageControl2 the recipes,
    // PageControl3 the searches, PageControl4 the tables, PageControl6 the about pages.
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QTabWidget* PageControl3 = nullptr;
    QTabWidget* PageControl4 = nullptr;
    QTabWidget* PageControl6 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // Behaviour of the window itself (MainWindowBehaviour.cpp).
    void PageControl1Change();
    void PageControl6Change();
    void CheckBox1Click();
    void ColorMemo3HotSpotClick(const QString& linkText);
    void FormResize();
    void Splitter2Moved();
    void Splitter8Moved();
    // Wires the help buttons of the pages; run once the pages exist.
    void wireHelpButtons();

    // The catalog marks (MainWindowMarks.cpp).
    void LoadListBase();
    void WriteListBase();

    // Shutdown: snedar.ini, then the marks.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPages();

    void loadTabPictures();

    snedar::Platform m_platform;
    snedar::app::StartupState m_state;
    snedar::app::StartupResult m_startup;
    bool m_closed = false;
    bool m_centred = false;
    std::unique_ptr<Timagout> m_pictureWindow;
    std::unique_ptr<TForm3> m_waitWindow;

    QLabel* m_panel0 = nullptr;
    QLabel* m_panel1 = nullptr;

    CatalogPage* m_catalog = nullptr;
    PersonalPage* m_personal = nullptr;
    RatedPage* m_rated = nullptr;
    FullSearchPage* m_fullSearch = nullptr;
    IngredientPage* m_ingredient = nullptr;
    QuickPage* m_quick = nullptr;
    RandomPage* m_random = nullptr;
    PrintPage* m_print = nullptr;
    DictionaryPage* m_dictionary = nullptr;
    AdditivesPage* m_additives = nullptr;
    BarcodePage* m_barcode = nullptr;
    OldTablesPage* m_oldTables = nullptr;
    WeightsPage* m_weights = nullptr;
    CaloriesPage* m_calories = nullptr;
    OtherTablesPage* m_otherTables = nullptr;
    SecretsPage* m_secrets = nullptr;
    SettingsPage* m_settingsPage = nullptr;
    AboutCopyrightPage* m_aboutCopyright = nullptr;
    AboutLinksPage* m_aboutLinks = nullptr;
    AboutProgramPage* m_aboutProgram = nullptr;
    UpdatePage* m_update = nullptr;
    RatingsPage* m_ratings = nullptr;
};
