#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace snedar {
class ProcessSeam;
}

namespace snedar::ui {

// "Перезапуск": the main window closes in order (its settings and marks are
// written), the program is started anew, and this one ends. The new program
// starts through process when one is given (tests record it), else directly.
void restartProgram(QWidget* mainWindow, const QString& program = {}, const QStringList& args = {},
                    ProcessSeam* process = nullptr);

} // namespace snedar::ui
