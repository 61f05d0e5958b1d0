#pragma once

#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"

namespace snedar::test {

// The whole program started on a fixture folder, its window shown, but no
// message loop: the test drives the window itself. For window tests only.
class ShownProgram : public snedar::ui::QtProgram {
public:
    using QtProgram::QtProgram;
    int runMessageLoop() override {
        mainWindow()->show();
        return 0;
    }
};

} // namespace snedar::test
