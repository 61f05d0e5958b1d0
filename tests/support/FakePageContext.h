#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "app/Proxy.h"
#include "app/Settings.h"
#include "recipes/CatalogTree.h"
#include "recipes/VolumeTable.h"
#include "ui/PageContext.h"
#include "ui/RecipePresenter.h"

namespace snedar::test {

// What a page sees of the main window, with no main window: the volumes,
// settings, proxy and catalog of an application folder read as the start-up
// reads them, the status bar as two texts, and recipes shown through a
// presenter that the test hands the views it looks at.
class FakePageContext : public snedar::ui::PageContext {
public:
    FakePageContext(const snedar::Platform& platform, const std::string& appFolder);

    const snedar::Platform& platform() const override { return m_platform; }
    const std::string& appFolder() const override { return m_appFolder; }
    snedar::VolumeTable& volumes() override { return m_volumes; }
    snedar::app::Settings& settings() override { return m_settings; }
    snedar::app::ProxySettings& proxy() override { return m_proxy; }
    int catalogCount() const override { return m_tree.count(); }
    const snedar::CatalogTree& catalogTree() const override { return m_tree; }
    void setPanelText(int panel, const QString& text) override;
    QString panelText(int panel) const override;
    PictureWindow* pictureWindow() override { return nullptr; }
    QWidget& mainWindow() override { return window; }
    QRect pageArea() const override { return window.rect(); }
    void setPagesEnabled(bool enabled) override { pagesEnabled = enabled; }
    void showRecipe(snedar::ui::RecipeView view, const std::string& cp1251Title) override;
    void showLines(snedar::ui::RecipeView view, const std::vector<std::string>& cp1251Lines) override;

    // Lays page over the whole window and shows it, as its tab shows it.
    void showPage(QWidget* page);

    // The stand-in for the main window: the parent of the page and its dialogs.
    QWidget window;
    snedar::ui::RecipePresenter recipes{*this};
    bool pagesEnabled = true;
    // Every showRecipe, in order (Windows-1251 titles).
    std::vector<std::pair<snedar::ui::RecipeView, std::string>> shown;

private:
    snedar::Platform m_platform;
    std::string m_appFolder;
    snedar::VolumeTable m_volumes;
    snedar::app::Settings m_settings;
    snedar::app::ProxySettings m_proxy;
    snedar::CatalogTree m_tree;
    QString m_panels[2];
};

} // namespace snedar::test
