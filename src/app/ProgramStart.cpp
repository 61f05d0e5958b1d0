/*
 * Drives the host through the start in a fixed order; a Fatal result still releases the splash
 * first, while Stopped and NoIngredients go on to the message loop.
 */
#include "app/ProgramStart.h"

namespace snedar::app {

int runProgram(ProgramHost& host) {
    host.setApplicationTitle();
    host.createSplash();
    host.showSplash();
    host.processEvents();
    host.processEvents();
    StartupResult started = host.createMainWindow();
    if (started.end == StartupEnd::Fatal) {
        host.releaseSplash();
        return 1;
    }
    host.createPictureWindow();
    host.createWaitWindow();
    host.hideSplash();
    host.createSecretWindow(host.secretAtStart());
    host.releaseSplash();
    return host.runMessageLoop();
}

} // namespace snedar::app
