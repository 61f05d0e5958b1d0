#include <QApplication>

#include "app/ProgramStart.h"
#include "ui/StartupHostProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    snedar::ui::QtProgram program;
    return snedar::app::runProgram(program);
}
