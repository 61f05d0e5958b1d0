/*
 * Carries out the start-up's steps on the main window and, if there is one, the splash. Steps that
 * concern a single page are mostly handed to whenBuilt as callbacks holding their own data, while
 * the catalog steps call their page directly and return its result. Texts arrive in Windows-1251
 * and are converted here for the splash and the version label. The title index check can be begun
 * before any host exists; it waits in a static slot until titleIndexComplete takes it.
 */
#include "ui/StartupHost.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <optional>

#include "common/AppFolder.h"
#include "exchange/Statistics.h"
#include "recipes/TitleIndex.h"
#include "ui/ColorMemo.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/SplashWindow.h"
#include "ui/Wallpaper.h"
#include "ui/Wiring.h"
#include "ui/pages/AboutLinksPage.h"
#include "ui/pages/AboutProgramPage.h"
#include "ui/pages/AdditivesPage.h"
#include "ui/pages/CatalogPage.h"
#include "ui/pages/DictionaryPage.h"
#include "ui/pages/FullSearchPage.h"
#include "ui/pages/IngredientPage.h"
#include "ui/pages/OtherTablesPage.h"
#include "ui/pages/PrintPage.h"
#include "ui/pages/RatingsPage.h"
#include "ui/pages/WeightsPage.h"

namespace snedar::ui {

using Page = MainWindow::PageId;

// The kind of control decides where the picture goes, with Wallpaper tried first. A null control,
// or one of another kind, is left as it is.
void applySkin(QWidget* control, const QPixmap& picture) {
    if (!control)
        return;
    if (auto* w = qobject_cast<Wallpaper*>(control)) {
        w->setPicture(picture);
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        l->setPixmap(picture);
    } else if (auto* a = qobject_cast<QAbstractScrollArea*>(control)) {
        QPalette p = a->palette();
        // As a brush the picture is tiled over the background, not stretched to the control's
        // size.
        p.setBrush(QPalette::Base, QBrush(picture));
        a->setPalette(p);
        // The viewport is the widget behind the list's or grid's contents, so it is the one that
        // has to fill itself from the palette.
        a->viewport()->setAutoFillBackground(true);
    }
}

// Only a reference to the form is kept, so the form must outlive the host. The splash may be null;
// the steps that use it test for that.
QtStartupHost::QtStartupHost(MainWindow& form, SplashWindow* splash) : m_form(form), m_splash(splash) {}

namespace {
// One slot for the whole program, made on first use. It is static because checkTitleIndexAhead
// runs without a host object, while a host reads the result later.
std::optional<TitleIndexCheck>& titleIndexAhead() {
    static std::optional<TitleIndexCheck> check;
    return check;
}
} // namespace

void QtStartupHost::checkTitleIndexAhead(const std::string& appFolder) {
    // Replaces a check still in the slot, so only the folder asked for last has one waiting.
    titleIndexAhead().emplace(appFolder);
}

bool QtStartupHost::titleIndexComplete(const std::string& appFolder) {
    // The check begun ahead is taken once; a later start checks anew.
    std::optional<TitleIndexCheck>& ahead = titleIndexAhead();
    // The check counts only for the very same folder string. Otherwise the answer is worked out
    // here, and a check for another folder stays in the slot.
    if (!ahead || ahead->appFolder() != appFolder)
        return snedar::titleIndexComplete(appFolder);
    // Read before the reset, which destroys the check.
    const bool complete = ahead->complete();
    ahead.reset();
    return complete;
}

void QtStartupHost::setStatus(const std::string& cp1251Text) {
    if (m_splash)
        m_splash->setStatus(fromCp(cp1251Text));
}

void QtStartupHost::processEvents() {
    QApplication::processEvents();
}

std::string QtStartupHost::determineAppFolder() {
    // The folder is found once, when the splash was made; a second look at
    // the executable gives the same answer.
    if (!m_form.appFolder().empty())
        return m_form.appFolder();
    // Without a message service the folder is not looked up, and the result is empty.
    return m_form.platform().messages ? GetAppFolder(*m_form.platform().messages) : std::string();
}

void QtStartupHost::clearFullSearchSelection() {
    m_form.whenBuilt<FullSearchPage>(Page::FullSearch, [](FullSearchPage& p) { p.clearSelection(); });
}

bool QtStartupHost::loadSkin(const std::string& utf8Path, const app::SkinRow& row) {
    // A picture is decoded when its page is made; a file no reader takes fails now.
    const QString path = QString::fromStdString(utf8Path);
    // Tested before the loop, so a file that cannot be read changes none of the row's controls.
    if (!QImageReader(path).canRead())
        return false;
    for (const char* name : row.controls)
        m_form.skinControl(name, path);
    return true;
}

void QtStartupHost::copySkin(const app::SkinRow& row) {
    // Reuses the file of the control named in copyFrom, so the row that gave that control its skin
    // has to be handled before this one. With no file there, this row's controls are left alone.
    const QString path = m_form.skinFileOf(row.copyFrom);
    if (path.isEmpty())
        return;
    for (const char* name : row.controls)
        m_form.skinControl(name, path);
}

void QtStartupHost::clearPrintList() {
    m_form.whenBuilt<PrintPage>(Page::Print, [](PrintPage& p) {
        // Both calls sit in one callback to keep their order: the list is emptied, then restored.
        p.clearPrintList();
        p.restorePrintList();
    });
}

void QtStartupHost::setLinksText(const std::vector<std::string>& cp1251Lines) {
    // The callback holds a copy of the lines, so it does not depend on the caller's vector still
    // existing when it runs. The words, names and servers below are captured by value for the same
    // reason.
    m_form.whenBuilt<AboutLinksPage>(Page::AboutLinks,
                                     [cp1251Lines](AboutLinksPage& p) { p.m_links->setLines(cp1251Lines); });
}

void QtStartupHost::LoadTabe() {
    m_form.whenBuilt<OtherTablesPage>(Page::OtherTables, [](OtherTablesPage& p) { p.LoadTabe(); });
}

void QtStartupHost::setDictionaryWords(const std::vector<std::string>& cp1251Words) {
    m_form.whenBuilt<DictionaryPage>(Page::Dictionary,
                                     [cp1251Words](DictionaryPage& p) { p.setWords(cp1251Words); });
}

void QtStartupHost::applySettings(const app::Settings& s) {
    m_form.applySettings(s);
}

void QtStartupHost::setVersionLabel(const std::string& cp1251Text) {
    // The text is converted while the callback is being made, so the callback carries a finished
    // QString.
    m_form.whenBuilt<AboutProgramPage>(
        Page::AboutProgram, [text = fromCp(cp1251Text)](AboutProgramPage& p) { p.m_version->setText(text); });
}

void QtStartupHost::ECODEorganization() {
    m_form.whenBuilt<AdditivesPage>(Page::Additives, [](AdditivesPage& p) { p.ECODEorganization(); });
}
void QtStartupHost::NewTabOrd() {
    m_form.whenBuilt<WeightsPage>(Page::Weights, [](WeightsPage& p) { p.NewTabOrd(); });
}

void QtStartupHost::prefetchCatalog(const std::string& appFolder) {
    m_form.catalogPage().prefetchCatalog(appFolder);
}

app::CatalogLoad QtStartupHost::loadCatalog(const std::string& appFolder) {
    return m_form.catalogPage().loadCatalog(appFolder);
}

// The count passed in is ignored; the form's own is read at the moment of the call.
void QtStartupHost::showCatalogCount(int) {
    // "N кулинарных рецептов": the recipes, not the catalog's lines.
    if (m_splash)
        m_splash->showCount(m_form.recipeCount());
}

void QtStartupHost::assignCatalogPicture(int entry) {
    m_form.catalogPage().assignCatalogPicture(entry);
}

void QtStartupHost::showCredit(app::CreditLabel label) {
    if (m_splash)
        m_splash->showCredit(label);
}

void QtStartupHost::layoutRatingsPage() {
    m_form.whenBuilt<RatingsPage>(Page::Ratings, [](RatingsPage& p) { p.Splitter13Moved(); });
}
void QtStartupHost::StartStatObrab() {
    // The statistics received are unpacked now, whether or not the page is made.
    m_form.whenBuilt<RatingsPage>(Page::Ratings,
                                  [servers = snedar::StartStatObrab(m_form.appFolder(), m_form.platform())](
                                      RatingsPage& p) { p.setServers(servers); });
}
void QtStartupHost::OutStatistica() {
    m_form.whenBuilt<RatingsPage>(Page::Ratings, [](RatingsPage& p) { p.showStartingTable(); });
}

void QtStartupHost::LoadListBase() {
    m_form.LoadListBase();
}

bool QtStartupHost::showIntroduction(const std::string&) {
    // In the program's help window, once the main window is up; no browser is started unasked.
    m_form.showIntroductionOnShow();
    // The path is not used, and true is returned although the introduction is only requested at
    // this point.
    return true;
}

void QtStartupHost::clearIngredients() {
    m_form.whenBuilt<IngredientPage>(Page::Ingredient, [](IngredientPage& p) { p.clearIngredients(); });
}

void QtStartupHost::setIngredients(const std::vector<std::string>& cp1251Names) {
    m_form.whenBuilt<IngredientPage>(Page::Ingredient,
                                     [cp1251Names](IngredientPage& p) { p.setIngredients(cp1251Names); });
}

} // namespace snedar::ui
