#include "ui/StartupHostProgram.h"

#include <QApplication>

#include "common/AppFolder.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/SplashWindow.h"
#include "ui/StartupHost.h"
#include "ui/StartupSecretWindow.h"
#include "ui/pages/CatalogPage.h"

namespace snedar::ui {

// m_qt is declared before m_platform, so it is already built when its platform is taken here.
QtProgram::QtProgram(const Platform* platform, std::string appFolder)
    : m_platform(platform ? *platform : m_qt.platform()), m_appFolder(std::move(appFolder)) {}

// The body runs before the members are destroyed, so the form that the secret window refers to is
// still alive.
QtProgram::~QtProgram() {
    // The secret window may still be open; it belongs to no other window.
    delete m_secret;
}

void QtProgram::setApplicationTitle() {
    QApplication::setApplicationName(QString::fromUtf8("Снедарь"));
    installQtTranslation();
}

void QtProgram::createSplash() {
    if (m_appFolder.empty() && m_platform.messages)
        m_appFolder = GetAppFolder(*m_platform.messages);
    // The catalog is the longest read of the start: it begins while the windows are built.
    if (!m_appFolder.empty()) {
        CatalogPage::readCatalogAhead(m_appFolder);
        QtStartupHost::checkTitleIndexAhead(m_appFolder);
    }
    m_splash = std::make_unique<SplashWindow>(m_appFolder);
}

void QtProgram::showSplash() {
    m_splash->show();
}

void QtProgram::processEvents() {
    QApplication::processEvents();
}

app::StartupResult QtProgram::createMainWindow() {
    m_form = std::make_unique<MainWindow>(m_platform);
    m_qt.setParentWindow(m_splash.get());
    app::StartupResult r = m_form->FormCreate(m_splash.get(), m_appFolder);
    m_qt.setParentWindow(m_form.get());
    m_history = m_splash->statusHistory();
    m_times = m_splash->statusTimes();
    return r;
}

void QtProgram::createPictureWindow() {
    m_form->setPictureWindow(std::make_unique<PictureWindow>(*m_form));
}

void QtProgram::createWaitWindow() {
    // The main window makes its wait window when one is first asked for.
}

void QtProgram::hideSplash() {
    m_splash->hide();
}

bool QtProgram::secretAtStart() {
    return m_form->settings().secretAtStart;
}

void QtProgram::createSecretWindow(bool show) {
    m_secret = new StartupSecretWindow(*m_form);
    QObject::connect(m_secret, &QObject::destroyed, m_form.get(), [this] { m_secret = nullptr; });
    if (show)
        m_secret->show();
}

void QtProgram::releaseSplash() {
    m_history = m_splash->statusHistory();
    m_times = m_splash->statusTimes();
    m_splash.reset();
}

int QtProgram::runMessageLoop() {
    m_form->show();
    // The secret was shown before the main window; keep it in front.
    if (m_secret && m_secret->isVisible()) {
        m_secret->raise();
        m_secret->activateWindow();
    }
    return QApplication::exec();
}

} // namespace snedar::ui
