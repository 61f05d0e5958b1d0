#pragma once

#include <string>

#include "app/StartupSequence.h"

class QPixmap;
class QWidget;
class MainWindow;
class SplashWindow;

namespace snedar::ui {

// FormCreate's steps on the main window's pages and the splash.
class QtStartupHost : public app::StartupHost {
public:
    QtStartupHost(MainWindow& form, SplashWindow* splash);
    // Begins the title index's check on a thread, for the start-up on appFolder to take.
    static void checkTitleIndexAhead(const std::string& appFolder);

    void setStatus(const std::string& cp1251Text) override;
    void processEvents() override;
    std::string determineAppFolder() override;
    void clearFullSearchSelection() override;
    bool titleIndexComplete(const std::string& appFolder) override;
    bool loadSkin(const std::string& utf8Path, const app::SkinRow& row) override;
    void copySkin(const app::SkinRow& row) override;
    void clearPrintList() override;
    void setLinksText(const std::vector<std::string>& cp1251Lines) override;
    void LoadTabe() override;
    void setDictionaryWords(const std::vector<std::string>& cp1251Words) override;
    void applySettings(const app::Settings& s) override;
    void setVersionLabel(const std::string& cp1251Text) override;
    void ECODEorganization() override;
    void NewTabOrd() override;
    void prefetchCatalog(const std::string& appFolder) override;
    app::CatalogLoad loadCatalog(const std::string& appFolder) override;
    void showCatalogCount(int count) override;
    void assignCatalogPicture(int entry) override;
    void showCredit(app::CreditLabel label) override;
    void LoadListBase() override;
    void layoutRatingsPage() override;
    void StartStatObrab() override;
    void OutStatistica() override;
    bool showIntroduction(const std::string& utf8Path) override;
    void clearIngredients() override;
    void setIngredients(const std::vector<std::string>& cp1251Names) override;

private:
    MainWindow& m_form;
    SplashWindow* m_splash;
};

// A picture into a control of the skin table: a picture panel, a picture
// label, or the background of a list or grid.
void applySkin(QWidget* control, const QPixmap& picture);

} // namespace snedar::ui
