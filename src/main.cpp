/*
 * Creates the QApplication, then sets the program up; without an application folder it exits with
 * 1, otherwise runProgram's result is the exit code.
 */
#include <QApplication>

#include "app/ProgramStart.h"
#include "ui/ProgramSetup.h"
#include "ui/StartupHostProgram.h"
#include "ui/TerminationSignals.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    snedar::ui::closeOnTerminationSignals();
    auto appFolder = snedar::ui::setUpProgram();
    if (!appFolder)
        return 1;
    snedar::ui::QtProgram program(nullptr, *appFolder);
    return snedar::app::runProgram(program);
}
