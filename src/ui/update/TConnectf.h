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
class QVBoxLayout;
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
class TConnectf : public QDialog,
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
    explicit TConnectf(Deps deps, QWidget* parent = nullptr);
    ~TConnectf() override;

    // The server list and the pictures; false (after the message) when there is no server.
    bool FormCreate();

    snedar::update::UpdateSession& session() { return *m_session; }
    QWidget* currentPage() const;
    // For tests: where the automatic search starts, the local pauses, the stall time.
    void setSearchRoot(const std::string& utf8Folder) { m_searchRoots = {{utf8Folder, false, -1}}; }
    // Where "Найти автоматически" looks, in order: removable media first, then
    // the file system of the application folder.
    void setSearchRoots(std::vector<snedar::update::SearchRoot> roots) { m_searchRoots = std::move(roots); }
    void setLocalPauseMs(int ms);
    void setStallSeconds(int seconds);

    // Handlers.
    void BitBtn3Click();
    void BitBtn2Click();
    void CheckBox1Click();
    void SpeedButton3Click();
    void SButton3Click();
    void SpeedButton1Click();
    void LBClick();
    void ButtonConnectClick();
    void EndConButtonClick();
    void AbortButtClick();
    void ButtonNewsClick();
    void ButtonHomeClick();
    void Image5Click();
    void AbortconnectClick();
    void BitBtn1Click();
    void BitBtn6Click();
    void FindAutoClick();
    void Button2Click();
    void BitBtn5Click();
    void BitBtn4Click();
    void Timer1Timer();

    // Pages.
    QWidget* FirstPage = nullptr;
    QWidget* ServerPage = nullptr;
    QWidget* ProbePage = nullptr;
    QWidget* LocalPage = nullptr;
    QWidget* ProgressPage = nullptr;
    QWidget* RestartPage = nullptr;
    QWidget* NotDonePage = nullptr; // an update that stopped before it changed anything

    // First page.
    QRadioButton* RadioInternet = nullptr;
    QRadioButton* RadioLocal = nullptr;
    QLabel* NoServerNote = nullptr; // shown in place of the Internet text when db/savable.inf names no server
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    // Server page.
    QLabel* TitlePanel = nullptr;
    QTextEdit* MessageView = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLineEdit* ProxyHost = nullptr;
    QLineEdit* ProxyPort = nullptr;
    QWidget* ConnectRow = nullptr;
    QPushButton* AbortButt = nullptr;
    QPushButton* ButtonConnect = nullptr;
    QWidget* ContinueRow = nullptr;
    QPushButton* ButtonNews = nullptr;
    QPushButton* ButtonHome = nullptr;
    QPushButton* EndConButton = nullptr;
    QPushButton* AbortButt2 = nullptr;
    // Probing page.
    QLabel* ChosenServer = nullptr;
    QLabel* TickPanel = nullptr;
    QListWidget* LB = nullptr;
    QListWidget* TimeList = nullptr;
    QLabel* SlowWarning = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SButton3 = nullptr;
    // Local folder page.
    QLineEdit* PathEdit = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* FindAuto = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    // Progress and restart pages.
    QLabel* BlockPanel = nullptr;
    QLabel* StageIcon[4] = {};
    QLabel* Image5 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    FrameAnimation* Animate1 = nullptr;
    QPushButton* Abortconnect = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QLabel* RestartText = nullptr;
    QLabel* NotDoneText = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* StatusPanel[2] = {};

    void done(int result) override;

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFirstPage();
    void buildServerPage();
    void buildServerTitle();
    QVBoxLayout* buildMessageColumn();
    QVBoxLayout* buildServerSearchColumn();
    void buildServerButtonRows(QVBoxLayout* v);
    void buildProbePage();
    void buildLocalPage();
    void buildProgressPage();
    void buildRestartPage();
    void buildNotDonePage();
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
void runUpdateWindow(QWidget* parent, TConnectf::Deps deps);

} // namespace snedar::ui
