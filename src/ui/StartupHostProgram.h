#pragma once

#include <QStringList>
#include <memory>
#include <string>

#include "app/ProgramStart.h"
#include "ui/QtPlatform.h"

class QApplication;
class MainWindow;
class SplashWindow;
class StartupSecretWindow;

namespace snedar::ui {

// The program's windows over Qt, in the order runProgram makes them.
class QtProgram : public app::ProgramHost {
public:
    // platform: the seams to use; null means the Qt ones. appFolder: the
    // application folder; empty means the executable's.
    explicit QtProgram(const Platform* platform = nullptr, std::string appFolder = {});
    ~QtProgram() override;

    void setApplicationTitle() override;
    void createSplash() override;
    void showSplash() override;
    void processEvents() override;
    app::StartupResult createMainWindow() override;
    void createPictureWindow() override;
    void createWaitWindow() override;
    void hideSplash() override;
    bool secretAtStart() override;
    void createSecretWindow(bool show) override;
    void releaseSplash() override;
    int runMessageLoop() override;

    MainWindow* mainWindow() { return m_form.get(); }
    SplashWindow* splash() { return m_splash.get(); }
    StartupSecretWindow* secretWindow() { return m_secret; }
    // The statuses the splash showed, kept after it is released.
    const QStringList& splashHistory() const { return m_history; }
    const QList<qint64>& splashTimes() const { return m_times; }

private:
    QtPlatform m_qt;
    Platform m_platform;
    std::string m_appFolder;
    std::unique_ptr<SplashWindow> m_splash;
    std::unique_ptr<MainWindow> m_form;
    StartupSecretWindow* m_secret = nullptr;
    QStringList m_history;
    QList<qint64> m_times;
};

} // namespace snedar::ui
