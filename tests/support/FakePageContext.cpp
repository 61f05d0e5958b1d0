/*
 * Loads an application folder into the state a page asks its context for, and records what the
 * page does with it. The constructor does the reading, so a test must have its files in place
 * before creating the context. Recipes go on to the presenter, while panel texts stay in two
 * strings.
 */
#include "support/FakePageContext.h"

#include <QApplication>
#include <QVBoxLayout>

#include "recipes/TitleIndex.h"

namespace snedar::test {

FakePageContext::FakePageContext(const snedar::Platform& platform, const std::string& appFolder)
    : m_platform(platform), m_appFolder(appFolder), m_settings(snedar::app::defaultSettings(appFolder)) {
    window.resize(900, 600);
    if (auto read = snedar::app::readSettingsFile(appFolder))
        m_settings = *read;
    (void)snedar::app::readProxyFile(appFolder, m_proxy); // no proxy.inf: no proxy, as at start-up
    (void)m_tree.loadFile(appFolder + "/db/base.lst");    // a page test without a catalog has an empty tree
    (void)snedar::LoadVolumeList(appFolder, m_volumes, m_platform); // a failure shows as a message
    // Runs after the volume list is loaded, because createindex works from m_volumes.
    if (!snedar::titleIndexComplete(appFolder))
        (void)snedar::createindex(appFolder, m_volumes, m_platform); // as above
}

void FakePageContext::showPage(QWidget* page) {
    // The layout is made once and kept for later pages. The window becomes the page's parent and
    // deletes it unless the page goes first.
    if (!window.layout()) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    page->setParent(&window);
    window.layout()->addWidget(page);
    window.show();
    // Lets pending show and layout events run before the test looks at the page.
    QApplication::processEvents();
}

void FakePageContext::setPanelText(int panel, const QString& text) {
    if (panel == 0 || panel == 1)
        m_panels[panel] = text;
}

QString FakePageContext::panelText(int panel) const {
    return panel == 0 || panel == 1 ? m_panels[panel] : QString();
}

void FakePageContext::showRecipe(snedar::ui::RecipeView view, const std::string& cp1251Title) {
    // Noted before the presenter runs; showLines leaves no such entry.
    shown.emplace_back(view, cp1251Title);
    recipes.OutMemo(cp1251Title, view);
}

void FakePageContext::showLines(snedar::ui::RecipeView view, const std::vector<std::string>& cp1251Lines) {
    recipes.showLines(view, cp1251Lines);
}

} // namespace snedar::test
