#pragma once

namespace snedar::ui {

// SIGTERM (shutdown, logout, kill) and SIGHUP (the terminal or session gone)
// end the program as an orderly close, through a pipe into the event loop:
// every modal window open is cancelled, then the main window closes as its
// close box does, so the settings and marks are saved. A signal during the
// start waits until the main window is shown. Installed once; later calls do
// nothing.
void closeOnTerminationSignals();

} // namespace snedar::ui
