#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "app/ProgramStart.h"
#include "ui/ProgramSetup.h"
#include "ui/StartupHostProgram.h"

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int sig) {
    const char c = static_cast<char>(sig);
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// Closes the main window as its close box does, so the settings and marks are
// saved; a signal during start-up waits until the window is shown.
void closeMainWindowSoon() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("Form1") && w->isVisible()) {
            w->close();
            return;
        }
    }
    QTimer::singleShot(100, qApp, closeMainWindowSoon);
}

// SIGTERM (shutdown, logout, kill) and SIGHUP (the terminal or session gone)
// end the program as an orderly close, through a pipe into the event loop.
void closeOnTerminationSignals() {
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char buf[16];
        while (::read(g_signalPipe[0], buf, sizeof buf) > 0) {
        }
        static bool closing = false;
        if (!closing) {
            closing = true;
            closeMainWindowSoon();
        }
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    closeOnTerminationSignals();
    auto appFolder = snedar::ui::setUpProgram();
    if (!appFolder)
        return 1;
    snedar::ui::QtProgram program(nullptr, *appFolder);
    return snedar::app::runProgram(program);
}
