#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "app/Proxy.h"
#include "app/Settings.h"
#include "app/StartupSequence.h"
#include "common/Platform.h"
#include "recipes/VolumeTable.h"
#include "ui/PageContext.h"
#include "ui/RecipePresenter.h"

class QLabel;
class QStatusBar;
class QTabWidget;
class SplashWindow;
class PictureWindow;
class WaitWindow;
namespace snedar::ui {
class HelpWindow;
}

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
// Only this window knows the pages; they see it as their PageContext.
class MainWindow : public QMainWindow, public snedar::ui::PageContext {
    Q_OBJECT
public:
    // platform: the seams the window and its pages use (not owned).
    explicit MainWindow(const snedar::Platform& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The loading steps, with the splash showing their status (splash may be null).
    // appFolder: the folder found when the splash was made.
    snedar::app::StartupResult FormCreate(SplashWindow* splash, const std::string& appFolder) {
        return loadAtStartup(splash, appFolder);
    }
    const snedar::app::StartupResult& startupResult() const { return m_startup; }

    snedar::app::StartupResult loadAtStartup(SplashWindow* splash, const std::string& appFolder);

    // The page context.
    const snedar::Platform& platform() const override { return m_platform; }
    const std::string& appFolder() const override { return m_state.appFolder; }
    snedar::VolumeTable& volumes() override { return m_state.volumes; }
    snedar::app::Settings& settings() override { return m_state.settings; }
    snedar::app::ProxySettings& proxy() override { return m_state.proxy; }
    int catalogCount() const override { return m_state.catalogCount; }
    // The recipes of the catalog, sections left out (what the user calls the collection's size).
    int recipeCount() const;
    const snedar::CatalogTree& catalogTree() const override;
    void setPanelText(int panel, const QString& text) override;
    QString panelText(int panel) const override;
    PictureWindow* pictureWindow() override { return m_pictureWindow.get(); }
    QWidget& mainWindow() override { return *this; }
    QRect pageArea() const override;
    void setPagesEnabled(bool enabled) override;
    void showRecipe(snedar::ui::RecipeView view, const std::string& cp1251Title) override;
    void showLines(snedar::ui::RecipeView view, const std::vector<std::string>& cp1251Lines) override;

    void applySettings(const snedar::app::Settings& s);
    void setCatalogCount(int n) { m_state.catalogCount = n; }
    snedar::app::StartupState& state() { return m_state; }
    snedar::ui::RecipePresenter& recipes() { return m_recipes; }

    // The windows that live for the run beside the main window (owned here).
    void setPictureWindow(std::unique_ptr<PictureWindow> w);
    void setWaitWindow(std::unique_ptr<WaitWindow> w);
    WaitWindow* waitWindow() { return m_waitWindow.get(); }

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

    // Page controls: m_pages the top level; m_recipePages the recipes,
    // m_searchPages the searches, m_tablePages the tables, m_aboutPages the about pages.
    QTabWidget* m_pages = nullptr;
    QTabWidget* m_recipePages = nullptr;
    QTabWidget* m_searchPages = nullptr;
    QTabWidget* m_tablePages = nullptr;
    QTabWidget* m_aboutPages = nullptr;
    QStatusBar* m_statusBar = nullptr;

    // Behaviour of the window itself (MainWindowBehaviour.cpp).
    void PageControl1Change() { followPageChange(); }
    void PageControl2Change() { followRecipePageChange(); }
    void PageControl6Change() { followAboutPageChange(); }
    void ColorMemo3HotSpotClick(const QString& linkText) { openLink(linkText); }
    void FormResize() { fitTables(); }

    void followPageChange();
    void followRecipePageChange();
    void followAboutPageChange();
    void openLink(const QString& linkText);
    void fitTables();

    // What the pages ask for about a title.
    void rateTitle(const std::string& cp1251Title);
    void commentTitle(const std::string& cp1251Title, snedar::ui::RecipeView shownIn);

    // The catalog marks (MainWindowMarks.cpp).
    void LoadListBase();
    void WriteListBase();

    // Shutdown: snedar.ini, then the marks.
    void FormClose() { closeDown(); }

    void closeDown();

    // The help window on a page of html/, made on first use.
    void openHelpPage(const char* file);
    snedar::ui::HelpWindow* helpWindow() { return m_help; }
    // The introduction opens in the help window once this window is shown.
    void showIntroductionOnShow() { m_introductionPending = true; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPages();
    void connectPages();
    void wireHelpButtons();
    void loadTabPictures();
    void saveWindowPlacement();
    void clearFinishedSearchStatus();
    bool restoreWindowPlacement();

    snedar::Platform m_platform;
    snedar::app::StartupState m_state;
    snedar::app::StartupResult m_startup;
    snedar::ui::RecipePresenter m_recipes{*this};
    bool m_closed = false;
    bool m_centred = false;
    bool m_introductionPending = false;
    snedar::ui::HelpWindow* m_help = nullptr;
    std::unique_ptr<PictureWindow> m_pictureWindow;
    std::unique_ptr<WaitWindow> m_waitWindow;

    QLabel* m_statusLeft = nullptr;
    QLabel* m_statusRight = nullptr;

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
