#include "ui/update/UpdateWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>
#include <unistd.h>

#include "app/ServerLists.h"
#include "common/FileLookup.h"
#include "ui/QtPlatform.h"
#include "ui/Wallpaper.h"
#include "ui/update/QtTransferWait.h"
#include "ui/update/UpdateWindowParts.h"
#include "update/CurlHttpClient.h"
#include "update/UpdateSession.h"

// The window itself: its pages are built and handled in the Update*Page files.

using namespace snedar::ui::update_window;
namespace upd = snedar::update;

UpdateWindow::UpdateWindow(Deps deps, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_deps(std::move(deps)) {
    setObjectName("Connectf");
    setWindowTitle(u("Обновление базы данных"));
    setModal(true);
    setFixedSize(540, 420);

    m_wait = std::make_unique<snedar::ui::QtTransferWait>();
    m_timer = std::make_unique<snedar::ui::QtTickTimer>();
    m_http = std::make_unique<upd::CurlHttpClient>(*m_wait);
    m_session = std::make_unique<upd::UpdateSession>(m_deps.appFolder, m_deps.platform, *m_http, *m_timer,
                                                     static_cast<upd::UpdateView&>(*this));
    m_searchRoots = upd::removableMediaRoots();
    m_searchRoots.push_back({upd::FileSearch::fileSystemRoot(m_deps.appFolder), false, -1});
    m_pages = upd::loadUpdatePages(m_deps.appFolder);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_stack = new QStackedWidget(this);
    v->addWidget(m_stack, 1);
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    StatusPanel[0] = label(bar, u("Соединение:"), "StatusPanel0");
    StatusPanel[0]->setFixedWidth(250);
    StatusPanel[1] = label(bar, QString(), "StatusPanel1");
    bar->addWidget(StatusPanel[0]);
    bar->addWidget(StatusPanel[1], 1);
    v->addWidget(bar);

    buildFirstPage();
    buildServerPage();
    buildProbePage();
    buildLocalPage();
    buildProgressPage();
    buildRestartPage();
    buildNotDonePage();
    showPage(m_firstPage);
}

UpdateWindow::~UpdateWindow() {
    m_search.stop();
    m_http->abort();
}

void UpdateWindow::setLocalPauseMs(int ms) {
    m_session->localPauseMs = ms;
}
void UpdateWindow::setStallSeconds(int seconds) {
    m_http->setStallSeconds(seconds);
}

QWidget* UpdateWindow::currentPage() const {
    return m_stack->currentWidget();
}

void UpdateWindow::showPage(QWidget* page) {
    m_stack->setCurrentWidget(page);
    // Enter presses the page's own way on; the progress page has none, so Enter never aborts.
    QPushButton* main = page == m_firstPage ? m_firstContinueButton
                        : page == m_serverPage
                            ? (m_continueRow->isHidden() ? m_connectButton : m_continueButton)
                        : page == m_probePage   ? m_probeContinueButton
                        : page == m_localPage   ? m_localContinueButton
                        : page == m_restartPage ? m_restartButton
                        : page == m_notDonePage ? m_closeButton
                                                : nullptr;
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(b == main);
        b->setDefault(b == main);
    }
}

bool UpdateWindow::loadServersAndPictures() {
    const std::string skins = m_deps.appFolder + "/skins";
    if (auto* strip = findChild<Wallpaper*>("Image1"))
        strip->setPicture(QPixmap(QString::fromStdString(snedar::dataFilePath(skins, "comp_w.jpg"))));
    if (auto* pic = findChild<QLabel*>("Image2"))
        pic->setPixmap(QPixmap(QString::fromStdString(snedar::dataFilePath(skins, "comp_w.bmp"))));
    m_picture->setPixmap(QPixmap(QString::fromStdString(snedar::dataFilePath(skins, "ortvel.jpg"))));
    m_proxyHost->setText(fromCp(m_deps.proxy.host));
    m_proxyPort->setText(fromCp(m_deps.proxy.port));
    m_useProxy->setChecked(m_deps.proxy.use);
    CheckBox1Click();
    m_path->setText(lastLocalFolder());
    // With no server the update from a folder still works: say how to add one instead of closing.
    if (snedar::app::readUpdateServers(m_deps.appFolder).empty()) {
        m_fromInternet->setEnabled(false);
        m_fromLocal->setChecked(true);
        if (auto* t1 = findChild<QLabel*>("InternetText"))
            t1->hide();
        m_noServerNote->show();
        return true;
    }
    return m_session->loadServers();
}

void UpdateWindow::done(int result) {
    // Nothing of this window goes on once it is closed.
    m_search.stop();
    m_http->abort();
    QDialog::done(result);
}

void UpdateWindow::reject() {
    // Escape does what the page's own way back does; the progress pages have none.
    QWidget* page = currentPage();
    if (page == m_firstPage)
        BitBtn2Click();
    else if (page == m_serverPage)
        AbortButtClick();
    else if (page == m_probePage)
        SpeedButton1Click();
    else if (page == m_localPage)
        BitBtn5Click();
    else if (page == m_notDonePage)
        done(QDialog::Rejected); // nothing changed: nothing to restart for
}

bool UpdateWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        Image5Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace snedar::ui {

void runUpdateWindow(QWidget* parent, UpdateWindow::Deps deps) {
    const std::string ndx = deps.appFolder + "/db/base.ndx";
    UpdateWindow w(std::move(deps), parent);
    const bool ok = w.FormCreate();
    // The title index goes whatever follows: the next start rebuilds it.
    ::unlink(ndx.c_str());
    if (ok)
        w.exec();
}

} // namespace snedar::ui
