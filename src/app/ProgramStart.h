#pragma once

#include "app/StartupSequence.h"

namespace snedar::app {

// The windows of the program's start, in the order runProgram uses them.
class ProgramHost {
public:
    virtual ~ProgramHost() = default;
    virtual void setApplicationTitle() = 0;
    // Makes the splash (it finds the application folder and its picture).
    virtual void createSplash() = 0;
    virtual void showSplash() = 0;
    virtual void processEvents() = 0;
    // Makes the main window, whose creation runs runStartup.
    [[nodiscard]] virtual StartupResult createMainWindow() = 0;
    virtual void createPictureWindow() = 0;
    virtual void createWaitWindow() = 0;
    virtual void hideSplash() = 0;
    virtual bool secretAtStart() = 0;
    // Makes the window of a cook's secret; shows it when show is true.
    virtual void createSecretWindow(bool show) = 0;
    virtual void releaseSplash() = 0;
    // Shows the main window and runs until it closes; the exit code.
    virtual int runMessageLoop() = 0;
};

// The program from its start to its end. A fatal start-up ends it before the
// main window is shown, with exit code 1.
int runProgram(ProgramHost& host);

} // namespace snedar::app
