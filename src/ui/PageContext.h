#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "common/Platform.h"
#include "ui/RecipeView.h"

class QRect;
class QWidget;
class PictureWindow;

namespace snedar {
class CatalogTree;
class VolumeTable;
} // namespace snedar

namespace snedar::app {
struct ProxySettings;
} // namespace snedar::app

namespace snedar::ui {

// What a page may use of the window around it. Pages never see each other:
// what one needs of another comes through here, or leaves as a signal that
// the main window connects.
class PageContext {
public:
    virtual const Platform& platform() const = 0;
    // UTF-8 path of the application folder, without a trailing "/".
    virtual const std::string& appFolder() const = 0;
    virtual VolumeTable& volumes() = 0;
    // The five settings of the run, kept current by the settings page.
    virtual app::Settings& settings() = 0;
    virtual app::ProxySettings& proxy() = 0;
    virtual int catalogCount() const = 0;
    // The catalog tree, read-only: the entries and their texts.
    virtual const CatalogTree& catalogTree() const = 0;

    // Status bar panels 0 (200 px) and 1 (the rest of the bar).
    virtual void setPanelText(int panel, const QString& text) = 0;
    virtual QString panelText(int panel) const = 0;

    // The picture window of recipes; null until start-up has made it.
    virtual PictureWindow* pictureWindow() = 0;
    // The main window: the parent of dialogs and of panels laid over the pages.
    virtual QWidget& mainWindow() = 0;
    // Where the pages lie, in the main window's coordinates.
    virtual QRect pageArea() const = 0;
    // Disables or enables the page tabs (while a page's own editor is open).
    virtual void setPagesEnabled(bool enabled) = 0;

    // OutMemo: a recipe (Windows-1251 title) into the view, its comment under it.
    virtual void showRecipe(RecipeView view, const std::string& cp1251Title) = 0;
    // Lines that come from no volume (a personal recipe) straight into a view.
    virtual void showLines(RecipeView view, const std::vector<std::string>& cp1251Lines) = 0;

protected:
    ~PageContext() = default;
};

} // namespace snedar::ui
