#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "app/Proxy.h"
#include "common/Platform.h"
#include "update/FileSearch.h"
#include "update/UpdateFiles.h"
#include "update/UpdateView.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;
class FrameAnimation;

namespace snedar::update {
class CurlHttpClient;
class UpdateSession;
} // namespace snedar::update
namespace snedar::ui {
class QtTransferWait;
class QtTickTimer;
} // namespace snedar::ui

// The update window: choice, server and message, probing, local folder,
// progress and restart pages over one UpdateSession.
class UpdateWindow : public QDialog,
                     private snedar::update::UpdateView,
                     private snedar::update::FileSearchEvents {
    Q_OBJECT
public:
    struct Deps {
        std::string appFolder; // UTF-8
        snedar::Platform platform;
        snedar::app::ProxySettings proxy; // fills the proxy box
        // "Перезапуск": the host ends the program in order and starts it anew.
        std::function<void()> restart;
    };
    explicit UpdateWindow(Deps deps, QWidget* parent = nullptr);
    ~UpdateWindow() override;

    // The server list and the pictures; false (after the message) when there is no server.
    bool FormCreate() { return loadServersAndPictures(); }

    bool loadServersAndPictures();

    snedar::update::UpdateSession& session() { return *m_session; }
    QWidget* currentPage() const;
    // For tests: where the automatic search starts, the local pauses, the stall time.
    void setSearchRoot(const std::string& utf8Folder) { m_searchRoots = {{utf8Folder, false, -1}}; }
    // Where "Найти автоматически" looks, in order: removable media first, then
    // the file system of the application folder.
    void setSearchRoots(std::vector<snedar::update::SearchRoot> roots) { m_searchRoots = std::move(roots); }
    void setLocalPauseMs(int ms);
    void setStallSeconds(int seconds);

    // Handlers as the window was described: thin bindings.
    void BitBtn3Click() { leaveFirstPage(); }
    void BitBtn2Click() { cancelAtFirstPage(); }
    void CheckBox1Click() { followProxyChoice(); }
    void SpeedButton3Click() { findServer(); }
    void SButton3Click() { continueAfterProbing(); }
    void SpeedButton1Click() { stopProbing(); }
    void LBClick() { chooseListedServer(); }
    void ButtonConnectClick() { beginConnection(); }
    void EndConButtonClick() { startUpdate(); }
    void AbortButtClick() { cancelConnection(); }
    void ButtonNewsClick() { openNews(); }
    void ButtonHomeClick() { openHomePage(); }
    void Image5Click() { openMakerPage(); }
    void AbortconnectClick() { abortUpdate(); }
    void BitBtn1Click() { restartProgram(); }
    void BitBtn6Click() { browseForFolder(); }
    void FindAutoClick() { findFolderAutomatically(); }
    void Button2Click() { stopFolderSearch(); }
    void BitBtn5Click() { backFromLocalPage(); }
    void BitBtn4Click() { startLocalUpdate(); }
    void Timer1Timer() { tickProbing(); }

    void leaveFirstPage();
    void cancelAtFirstPage();
    void followProxyChoice();
    void findServer();
    void continueAfterProbing();
    void stopProbing();
    void chooseListedServer();
    void beginConnection();
    void startUpdate();
    void cancelConnection();
    void openNews();
    void openHomePage();
    void openMakerPage();
    void abortUpdate();
    void restartProgram();
    void browseForFolder();
    void findFolderAutomatically();
    void stopFolderSearch();
    void backFromLocalPage();
    void startLocalUpdate();
    void tickProbing();

    // Pages.
    QWidget* m_firstPage = nullptr;
    QWidget* m_serverPage = nullptr;
    QWidget* m_probePage = nullptr;
    QWidget* m_localPage = nullptr;
    QWidget* m_progressPage = nullptr;
    QWidget* m_restartPage = nullptr;
    QWidget* m_notDonePage = nullptr; // an update that stopped before it changed anything

    // First page.
    QRadioButton* m_fromInternet = nullptr;
    QRadioButton* m_fromLocal = nullptr;
    QLabel* m_noServerNote =
        nullptr; // shown in place of the Internet text when db/savable.inf names no server
    QPushButton* m_firstCancelButton = nullptr;
    QPushButton* m_firstContinueButton = nullptr;
    // Server page.
    QLabel* m_title = nullptr;
    QTextEdit* m_message = nullptr;
    QPushButton* m_findServerButton = nullptr;
    QCheckBox* m_useProxy = nullptr;
    QLineEdit* m_proxyHost = nullptr;
    QLineEdit* m_proxyPort = nullptr;
    QWidget* m_connectRow = nullptr;
    QPushButton* m_connectCancelButton = nullptr;
    QPushButton* m_connectButton = nullptr;
    QWidget* m_continueRow = nullptr;
    QPushButton* m_newsButton = nullptr;
    QPushButton* m_homeButton = nullptr;
    QPushButton* m_continueButton = nullptr;
    QPushButton* m_continueCancelButton = nullptr;
    // Probing page.
    QLabel* m_chosenServer = nullptr;
    QLabel* m_ticks = nullptr;
    QListWidget* m_servers = nullptr;
    QListWidget* m_times = nullptr;
    QLabel* m_slowWarning = nullptr;
    QPushButton* m_probeCancelButton = nullptr;
    QPushButton* m_probeContinueButton = nullptr;
    // Local folder page.
    QLineEdit* m_path = nullptr;
    QPushButton* m_browseButton = nullptr;
    QPushButton* m_findAutomaticallyButton = nullptr;
    QPushButton* m_stopSearchButton = nullptr;
    QPushButton* m_localBackButton = nullptr;
    QPushButton* m_localContinueButton = nullptr;
    // Progress and restart pages.
    QLabel* m_block = nullptr;
    QLabel* StageIcon[4] = {};
    QLabel* m_picture = nullptr;
    QProgressBar* m_progress = nullptr;
    FrameAnimation* m_animation = nullptr;
    QPushButton* m_abortButton = nullptr;
    QPushButton* m_restartButton = nullptr;
    QLabel* m_restartText = nullptr;
    QLabel* m_notDoneText = nullptr;
    QPushButton* m_backButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QLabel* StatusPanel[2] = {};

    void done(int result) override;

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFirstPage();
    void buildServerPage();
    void buildProbePage();
    void buildLocalPage();
    void buildProgressPages();
    void showPage(QWidget* page);

    // UpdateView.
    void setPanel(int panel, const std::string& text) override;
    void showCurrentServer(const std::string& address) override;
    void showProbing(bool shown) override;
    void probing(const std::string& address) override;
    void showTicks(int ticks) override;
    void probeLists(const std::vector<std::string>& servers, const std::vector<std::string>& times) override;
    void enableContinueProbe(bool enabled) override;
    void showSlowWarning(bool shown) override;
    void showMessage(const std::string& crlfJoined) override;
    void messageFetched() override;
    void showProgressPage() override;
    void showStage(int stage, int image) override;
    void showBlockName(const std::string& name) override;
    void setProgressMax(int max) override;
    void setProgress(int value) override;
    void showEndPage(const snedar::update::UpdateEnd& end) override;

    // FileSearchEvents.
    void folderEntered(const std::string& folder) override;
    void fileFound(const std::string& folder, const std::string& name) override;
    void searchFinished() override;

    void openPage(const std::string& utf8Address);
    bool takeProxyFields(); // from the box into the session; false when the host cannot be held

    Deps m_deps;
    std::unique_ptr<snedar::ui::QtTransferWait> m_wait;
    std::unique_ptr<snedar::ui::QtTickTimer> m_timer;
    std::unique_ptr<snedar::update::CurlHttpClient> m_http;
    std::unique_ptr<snedar::update::UpdateSession> m_session;
    snedar::update::FileSearch m_search;
    snedar::update::UpdatePages m_pages;
    std::vector<snedar::update::SearchRoot> m_searchRoots;
    int m_progressBase = 0; // the bar's step while a file downloads
    QStackedWidget* m_stack = nullptr;
    QWidget* m_underProbe = nullptr;
    QPixmap* m_stagePictures = nullptr;
    qint64 m_lastFolderShown = -1000;
    bool m_searchTook = false; // the automatic search ended on a folder the user took
    bool m_updating = false;
};

namespace snedar::ui {

// ButtonConnectClick of the main window: the window made, its proxy box filled,
// db/base.ndx deleted whatever follows, the window shown modally.
void runUpdateWindow(QWidget* parent, UpdateWindow::Deps deps);

} // namespace snedar::ui
