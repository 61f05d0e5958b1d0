#pragma once

#include <QDialog>
#include <QTimer>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "common/Platform.h"
#include "exchange/ExchangeSteps.h"
#include "exchange/ServerList.h"
#include "ui/exchange/SecondTicker.h"

class FrameAnimation;
class FrameButton;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QTableWidget;
class StepIndicator;

// What the exchange window works with, passed in so that tests can drive it.
struct ExchangeWindowDeps {
    std::string appFolder;
    snedar::Platform platform;
    std::function<std::unique_ptr<snedar::FtpClient>(const snedar::Platform&, snedar::FtpListener*)> makeFtp;
    std::function<std::unique_ptr<SecondTicker>()> makeTicker; // the two countdowns
    std::function<std::time_t()> now;
    long timeoutMs = 5000;
};

// "Обмен рейтингами": a wizard of six pages that receives the server's totals
// and sends the user's ratings. Made for one use and shown modally.
class ExchangeWindow : public QDialog, private snedar::ExchangeView {
    Q_OBJECT
public:
    enum Page { kIntro, kServers, kReceive, kSend, kNothing, kSending };

    ExchangeWindow(ExchangeWindowDeps deps, QWidget* parent = nullptr);
    ~ExchangeWindow() override;

    int page() const;
    int countdown() const { return m_countdown; }
    bool busy() const { return m_busy; }

public slots:
    void StepOne();
    void StepTwo();
    // The receive page's forward button and countdown.
    void ReceiveForward();
    void Timer1Timer() { animateButtons(); }

    void animateButtons();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void FormCreate() { buildWindow(); }
    void LoadSlist();
    void showPage(Page p);
    void ReceiveCountdownTick();
    void SendCountdownTick();
    void startSendCountdown();
    snedar::ExchangeSession session();
    void finishStep();

    void buildWindow();

    // ExchangeView
    void status(int panel, const std::string& text) override;
    void step(snedar::ExchangeStep s, snedar::StepLook look) override;
    void stepCount(snedar::ExchangeStep s, int done, int of) override;
    void globe(bool running) override;
    void progressMax(int max) override;
    void progress(int value) override;

    QWidget* buildIntro();
    QWidget* buildServers();
    QWidget* buildReceive();
    QWidget* buildSend();
    QWidget* buildNothing();
    QWidget* buildSending();
    FrameButton* forwardButton(QWidget* parent, const char* name);
    FrameButton* backButton(QWidget* parent, const char* name);

    ExchangeWindowDeps m_deps;
    snedar::ServerList m_servers;
    std::unique_ptr<snedar::FtpClient> m_ftp;
    std::unique_ptr<SecondTicker> m_receiveTicker;
    std::unique_ptr<SecondTicker> m_sendTicker;
    QTimer m_frames;
    int m_countdown = 15;
    bool m_busy = false;
    bool m_closeRequested = false;
    FrameAnimation* m_activeGlobe = nullptr;
    QProgressBar* m_activeProgress = nullptr;

    QStackedWidget* m_pages = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_noServerNote = nullptr; // db/server_r.inf names no server
    FrameButton* m_nextServers = nullptr;
    QLabel* m_statusLeft = nullptr;
    QLabel* m_statusRight = nullptr;
    StepIndicator* m_steps[7] = {};
    FrameAnimation* m_globeReceive = nullptr;
    FrameAnimation* m_globeSending = nullptr;
    QProgressBar* m_progressReceive = nullptr;
    QProgressBar* m_progressSending = nullptr;
    FrameButton* m_backReceive = nullptr;
    FrameButton* m_nextReceive = nullptr;
    QWidget* m_receiveCountdownBox = nullptr;
    QLabel* m_receiveSeconds = nullptr;
    QLabel* m_sendSeconds = nullptr;
    QWidget* m_sendCountdownBox = nullptr;
    FrameButton* m_backSending = nullptr;
    FrameButton* m_exitSending = nullptr;
    QList<FrameButton*> m_buttons;
};

namespace snedar::ui {

// SpeedButton46Click: the window made, shown modally and freed.
void openRatingsExchange(QWidget* parent, const std::string& appFolder, const snedar::Platform& platform);

} // namespace snedar::ui
