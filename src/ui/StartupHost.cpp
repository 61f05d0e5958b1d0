#include "ui/StartupHost.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include "common/AppFolder.h"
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

void applySkin(QWidget* control, const QPixmap& picture) {
    if (!control)
        return;
    if (auto* w = qobject_cast<Wallpaper*>(control)) {
        w->setPicture(picture);
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        l->setPixmap(picture);
    } else if (auto* a = qobject_cast<QAbstractScrollArea*>(control)) {
        QPalette p = a->palette();
        p.setBrush(QPalette::Base, QBrush(picture));
        a->setPalette(p);
        a->viewport()->setAutoFillBackground(true);
    }
}

QtStartupHost::QtStartupHost(MainWindow& form, SplashWindow* splash) : m_form(form), m_splash(splash) {}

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
    return m_form.platform().messages ? GetAppFolder(*m_form.platform().messages) : std::string();
}

void QtStartupHost::clearFullSearchSelection() {
    m_form.fullSearchPage().clearSelection();
}

bool QtStartupHost::loadSkin(const std::string& utf8Path, const app::SkinRow& row) {
    QPixmap picture;
    if (!picture.load(QString::fromStdString(utf8Path)))
        return false;
    for (const char* name : row.controls)
        applySkin(namedControl(m_form, name), picture);
    return true;
}

void QtStartupHost::copySkin(const app::SkinRow& row) {
    auto* from = qobject_cast<Wallpaper*>(namedControl(m_form, row.copyFrom));
    if (!from)
        return;
    for (const char* name : row.controls)
        applySkin(namedControl(m_form, name), from->picture());
}

void QtStartupHost::clearPrintList() {
    m_form.printPage().clearPrintList();
    m_form.printPage().restorePrintList();
}

void QtStartupHost::setLinksText(const std::vector<std::string>& cp1251Lines) {
    m_form.aboutLinksPage().m_links->setLines(cp1251Lines);
}

void QtStartupHost::LoadTabe() {
    m_form.otherTablesPage().LoadTabe();
}

void QtStartupHost::setDictionaryWords(const std::vector<std::string>& cp1251Words) {
    m_form.dictionaryPage().setWords(cp1251Words);
}

void QtStartupHost::applySettings(const app::Settings& s) {
    m_form.applySettings(s);
}

void QtStartupHost::setVersionLabel(const std::string& cp1251Text) {
    m_form.aboutProgramPage().m_version->setText(fromCp(cp1251Text));
}

void QtStartupHost::ECODEorganization() {
    m_form.additivesPage().ECODEorganization();
}
void QtStartupHost::NewTabOrd() {
    m_form.weightsPage().NewTabOrd();
}

void QtStartupHost::prefetchCatalog(const std::string& appFolder) {
    m_form.catalogPage().prefetchCatalog(appFolder);
}

app::CatalogLoad QtStartupHost::loadCatalog(const std::string& appFolder) {
    return m_form.catalogPage().loadCatalog(appFolder);
}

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
    m_form.ratingsPage().Splitter13Moved();
}
void QtStartupHost::StartStatObrab() {
    m_form.ratingsPage().StartStatObrab();
}
void QtStartupHost::OutStatistica() {
    m_form.ratingsPage().showStartingTable();
}

void QtStartupHost::LoadListBase() {
    m_form.LoadListBase();
}

bool QtStartupHost::showIntroduction(const std::string&) {
    // In the program's help window, once the main window is up; no browser is started unasked.
    m_form.showIntroductionOnShow();
    return true;
}

void QtStartupHost::clearIngredients() {
    m_form.ingredientPage().clearIngredients();
}

void QtStartupHost::setIngredients(const std::vector<std::string>& cp1251Names) {
    m_form.ingredientPage().setIngredients(cp1251Names);
}

} // namespace snedar::ui
