#include "ui/update/ProgramRestart.h"

#include <QCoreApplication>
#include <QProcess>
#include <QWidget>

#include "common/Platform.h"

namespace snedar::ui {

void restartProgram(QWidget* mainWindow, const QString& program, const QStringList& args,
                    ProcessSeam* process) {
    // Closed first, so the new instance reads what this one wrote at shutdown.
    if (mainWindow)
        mainWindow->close();
    const QString exe = program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
    if (process) {
        std::vector<std::string> utf8Args;
        for (const QString& a : args)
            utf8Args.push_back(a.toStdString());
        process->startDetached(exe.toStdString(), utf8Args);
    } else {
        QProcess::startDetached(exe, args);
    }
    QCoreApplication::quit();
}

} // namespace snedar::ui
