#include "ui/update/ProgramRestart.h"

#include <QCoreApplication>
#include <QProcess>
#include <QWidget>

namespace snedar::ui {

void restartProgram(QWidget* mainWindow, const QString& program, const QStringList& args) {
    // Closed first, so the new instance reads what this one wrote at shutdown.
    if (mainWindow)
        mainWindow->close();
    QProcess::startDetached(program.isEmpty() ? QCoreApplication::applicationFilePath() : program, args);
    QCoreApplication::quit();
}

} // namespace snedar::ui
