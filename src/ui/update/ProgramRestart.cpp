#include "ui/update/ProgramRestart.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>

#include "common/Cp1251.h"
#include "common/Platform.h"

namespace snedar::ui {

namespace {

// Holds back the quit the main window asks for as it closes, until the new
// program is known to have started.
class QuitHold : public QObject {
public:
    QuitHold() { QCoreApplication::instance()->installEventFilter(this); }
    ~QuitHold() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        return watched == QCoreApplication::instance() && event->type() == QEvent::Quit;
    }
};

const char* const kRestartFailed = "Не удалось перезапустить программу. Закройте её и запустите снова, "
                                   "чтобы работать с обновлённой базой данных.";

} // namespace

void restartProgram(QWidget* mainWindow, const QString& program, const QStringList& args,
                    ProcessSeam* process, MessageSeam* messages) {
    const QString exe = program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
    bool started = false;
    {
        QuitHold hold;
        // Closed first, so the new instance reads what this one wrote at shutdown.
        if (mainWindow)
            mainWindow->close();
        if (process) {
            std::vector<std::string> utf8Args;
            for (const QString& a : args)
                utf8Args.push_back(a.toStdString());
            started = process->startDetached(exe.toStdString(), utf8Args);
        } else {
            started = QProcess::startDetached(exe, args);
        }
    }
    if (started) {
        QCoreApplication::quit();
        return;
    }
    if (mainWindow)
        mainWindow->show();
    if (messages)
        messages->showMessage(cp1251(kRestartFailed), {});
    else
        QMessageBox::warning(mainWindow, QString(), QString::fromUtf8(kRestartFailed));
}

} // namespace snedar::ui
