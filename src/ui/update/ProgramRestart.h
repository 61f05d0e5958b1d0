#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace snedar {
class MessageSeam;
class ProcessSeam;
} // namespace snedar

namespace snedar::ui {

// "Перезапуск": the main window closes in order (its settings and marks are
// written), the program is started anew, and this one ends. The new program
// starts through process when one is given (tests record it), else directly.
// When it cannot be started, the user is told (through messages when given)
// and the main window comes back: this program goes on running.
void restartProgram(QWidget* mainWindow, const QString& program = {}, const QStringList& args = {},
                    ProcessSeam* process = nullptr, MessageSeam* messages = nullptr);

} // namespace snedar::ui
