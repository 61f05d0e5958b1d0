#include "ui/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace snedar::ui {
namespace {

int g_signalPipe[2] = {-1, -1};
bool g_closing = false;

void onTerminationSignal(int sig) {
    const char c = static_cast<char>(sig);
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// Cancels the modal windows from the innermost out, as Escape would; a window
// that keeps itself open for its Escape (a step in progress) is ended anyway.
void cancelModalWindows() {
    QWidget* last = nullptr;
    while (QWidget* w = QApplication::activeModalWidget()) {
        if (w == last)
            return; // it will not go: the main window's close ends its loop all the same
        last = w;
        QPointer<QWidget> guard(w);
        if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
            if (guard && d->isVisible())
                d->done(QDialog::Rejected);
        } else {
            w->close();
        }
    }
}

QWidget* shownMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("Form1") && w->isVisible())
            return w;
    }
    return nullptr;
}

void closeInOrder() {
    cancelModalWindows();
    if (QWidget* form = shownMainWindow()) {
        form->close();
        // Every event loop ends, the modal ones too, and one opened from now on
        // returns at once, so no box shown by the code that goes on blocks the end.
        QCoreApplication::exit(0);
        g_closing = false;
        return;
    }
    QTimer::singleShot(100, qApp, closeInOrder);
}

} // namespace

void closeOnTerminationSignals() {
    if (g_signalPipe[0] >= 0 || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char buf[16];
        while (::read(g_signalPipe[0], buf, sizeof buf) > 0) {
        }
        if (!g_closing) {
            g_closing = true;
            closeInOrder();
        }
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

} // namespace snedar::ui
