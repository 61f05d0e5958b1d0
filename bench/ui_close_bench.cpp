// The program's close on an application folder, offscreen: started as the
// user starts it, every page shown once, the catalog expanded, then closed.
//
//   ui_close_bench APPDIR
//
// Prints "key: milliseconds" lines; the time after "closed" up to the end of
// the process is measured by bench/close.sh from outside.
#include <QApplication>
#include <QTabWidget>
#include <QTreeView>
#include <chrono>
#include <cstdio>

#include "app/ProgramStart.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/pages/CatalogPage.h"

namespace {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double ms(qint64 a, qint64 b) {
    return double(b - a) / 1e6;
}

// Every page of every page control, shown once.
void visitPages(QTabWidget* tabs) {
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        if (auto* inner = qobject_cast<QTabWidget*>(tabs->widget(i)))
            visitPages(inner);
    }
}

class ClosedProgram : public snedar::ui::QtProgram {
public:
    using QtProgram::QtProgram;
    int runMessageLoop() override {
        MainWindow* form = mainWindow();
        form->show();
        QApplication::processEvents();
        visitPages(form->m_pages);
        form->m_pages->setCurrentIndex(0);
        form->catalogPage().SpeedButton8Click();
        QApplication::processEvents();
        const qint64 t0 = nowNs();
        form->close();
        const qint64 t1 = nowNs();
        std::printf("close event: %.1f\n", ms(t0, t1));
        return 0;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_close_bench APPDIR\n");
        return 2;
    }
    QApplication app(argc, argv);
    qint64 t1 = 0;
    {
        ClosedProgram program(nullptr, argv[1]);
        if (snedar::app::runProgram(program) != 0)
            return 1;
        t1 = nowNs();
    }
    const qint64 t2 = nowNs();
    std::printf("windows released: %.1f\n", ms(t1, t2));
    std::printf("closed: %lld\n", static_cast<long long>(t2));
    std::fflush(stdout);
    return 0;
}
