#include <QApplication>

#include "app/ProgramStart.h"
#include "ui/AppFolderStart.h"
#include "ui/StartupHostProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto appFolder = snedar::ui::programAppFolder();
    if (!appFolder)
        return 1;
    snedar::ui::QtProgram program(nullptr, *appFolder);
    return snedar::app::runProgram(program);
}
