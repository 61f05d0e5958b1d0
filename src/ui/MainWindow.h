#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Proxy.h"
#include "app/Settings.h"
#include "app/StartupSequence.h"
#include "common/Platform.h"
#include "recipes/VolumeTable.h"
#include "ui/PageContext.h"
#include "ui/RecipePresenter.h"

class ColorMemo;
class QAbstractButton;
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
    // Made on first use: the start-up has nothing to wait for.
    WaitWindow* waitWindow();

    // Pages. Each is made on first need: when its tab is first shown, or when
    // any of these asks for it; the catalog page is made with the window.
    enum class PageId {
        Catalog,
        Personal,
        Rated,
        FullSearch,
        Ingredient,
        Quick,
        Random,
        Print,
        Dictionary,
        Additives,
        Barcode,
        OldTables,
        Weights,
        Calories,
        OtherTables,
        Secrets,
        Settings,
        AboutCopyright,
        AboutLinks,
        AboutProgram,
        Update,
        Ratings,
    };
    static constexpr int kPageCount = int(PageId::Ratings) + 1;
    CatalogPage& catalogPage();
    PersonalPage& personalPage();
    RatedPage& ratedPage();
    FullSearchPage& fullSearchPage();
    IngredientPage& ingredientPage();
    QuickPage& quickPage();
    RandomPage& randomPage();
    PrintPage& printPage();
    DictionaryPage& dictionaryPage();
    AdditivesPage& additivesPage();
    BarcodePage& barcodePage();
    OldTablesPage& oldTablesPage();
    WeightsPage& weightsPage();
    CaloriesPage& caloriesPage();
    OtherTablesPage& otherTablesPage();
    SecretsPage& secretsPage();
    SettingsPage& settingsPage();
    AboutCopyrightPage& aboutCopyrightPage();
    AboutLinksPage& aboutLinksPage();
    AboutProgramPage& aboutProgramPage();
    UpdatePage& updatePage();
    RatingsPage& ratingsPage();
    // The page, made now if it was not yet.
    QWidget& builtPage(PageId id);
    // The page if it has been made, else null (P: the page's class).
    template <class P> P* builtOrNull(PageId id) const {
        return static_cast<P*>(m_pageSlots[std::size_t(id)].page);
    }
    // Runs action on the page once it is made: now, if it is already.
    void whenPageBuilt(PageId id, std::function<void(QWidget&)> action);
    template <class P> void whenBuilt(PageId id, std::function<void(P&)> action) {
        whenPageBuilt(id, [action = std::move(action)](QWidget& page) { action(static_cast<P&>(page)); });
    }
    // Makes every page not made yet.
    void buildAllPages();

    // The skin picture file of the named control: applied now if the control's
    // page is made, else when it is. Each file is decoded once.
    void skinControl(const char* name, const QString& picturePath);
    // The picture given to the named control by skinControl; null if none.
    QPixmap skinPicture(const char* name);
    QString skinFileOf(const char* name) const { return m_skinFiles.value(QString::fromLatin1(name)); }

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
    // Passes straight on to the catalog page, which must therefore still exist at shutdown.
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
    void addPageTab(QTabWidget* tabs, PageId id, const char* utf8Label);
    void buildShownPages();
    void swapInPage(PageId id, QWidget* page);
    void wirePage(PageId id, QWidget& page);
    void wireRecipePage(PageId id, QWidget& page);
    void wireOtherPage(PageId id, QWidget& page);
    void linkRecipeText(ColorMemo* view);
    template <class P> void wireRecipeView(P& page, snedar::ui::RecipeView view, const char* helpFile);
    void wireHelpButton(QAbstractButton* button, const char* file);
    void applyPendingSkins();
    void connectPages();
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

    // A page's tab holds a stand-in until the page is made.
    struct PageSlot {
        QTabWidget* tabs = nullptr;
        QWidget* standIn = nullptr;
        QWidget* page = nullptr;
        std::vector<std::function<void(QWidget&)>> onBuilt;
    };
    std::array<PageSlot, kPageCount> m_pageSlots;
    // Skin pictures: control name to file, files decoded, controls not made yet.
    QHash<QString, QString> m_skinFiles;
    QHash<QString, QPixmap> m_skinPictures;
    QStringList m_unskinned;
};
