#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace snedar::ui {

// "Перезапуск": the main window closes in order (its settings and marks are
// written), the program is started anew, and this one ends.
void restartProgram(QWidget* mainWindow, const QString& program = {}, const QStringList& args = {});

} // namespace snedar::ui
