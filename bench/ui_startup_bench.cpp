// From the moment the shell started this process to "Программа загружена !":
// the program's own start (QApplication, splash, main window, the loading
// steps) on an application folder, with the time of each splash status.
//
//   ui_startup_bench APPDIR T0_NS
//
// T0_NS is the wall clock in nanoseconds taken just before exec (date +%s%N).
// Prints "key: milliseconds" lines.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/ProgramStart.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"

namespace {

// Reads the wall clock, not a steady one, because T0_NS comes from date in another process and the
// two can only be subtracted on the same clock. Setting the system clock during a run shifts the
// figures.
qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Each override lets QtProgram do its step first and then takes the time, so a stamp marks the end
// of that step. A stamp left at 0 means the step was not reached.
class TimedProgram : public snedar::ui::QtProgram {
public:
    using QtProgram::QtProgram;
    qint64 splashMade = 0, formBuilt = 0, formCreated = 0, shown = 0;
    long rssKb = 0;
    void createSplash() override {
        QtProgram::createSplash();
        splashMade = nowNs();
    }
    snedar::app::StartupResult createMainWindow() override {
        auto r = QtProgram::createMainWindow();
        formCreated = nowNs();
        return r;
    }
    int runMessageLoop() override {
        mainWindow()->show();
        // One pass over the pending events replaces the message loop, so the stamp below includes
        // work that showing the window queued.
        QApplication::processEvents();
        shown = nowNs();
        std::ifstream status("/proc/self/status");
        // For "VmRSS:   51200 kB", the offset 6 skips the label, and strtol passes the blanks and
        // stops before the unit, giving 51200.
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0)
                rssKb = std::strtol(line.c_str() + 6, nullptr, 10);
        mainWindow()->close();
        return 0;
    }
};

} // namespace

int main(int argc, char** argv) {
    // Counted before QApplication is made, since that may take options it knows out of argv.
    if (argc != 3) {
        std::fprintf(stderr, "usage: ui_startup_bench APPDIR T0_NS\n");
        return 2;
    }
    const qint64 t0 = std::strtoll(argv[2], nullptr, 10);
    QApplication app(argc, argv);
    const qint64 appMade = nowNs();
    TimedProgram program(nullptr, argv[1]);
    if (snedar::app::runProgram(program) != 0)
        return 1;
    const QStringList& st = program.splashHistory();
    const QList<qint64>& tm = program.splashTimes();
    auto ms = [](qint64 a, qint64 b) { return double(b - a) / 1e6; };
    // Finds the first status with exactly this text, spaces included; the same index in
    // splashTimes gives its time. 0 stands for a status that never appeared, which the tests of
    // loaded and reindex rely on.
    auto at = [&](const char* text) -> qint64 {
        int i = st.indexOf(QString::fromUtf8(text));
        return i < 0 ? 0 : tm[i];
    };
    const qint64 loaded = at("Программа загружена !");
    if (!loaded) {
        std::fprintf(stderr, "the start-up did not finish\n");
        return 1;
    }
    const qint64 skin = at("Загрузка оформления...");
    const qint64 db = at("Загрузка базы данных...");
    const qint64 show = at("Отображение базы...");
    const qint64 ingr = at("Загрузка базы ингредиентов...");
    const qint64 reindex = at("Переиндексация данных !");
    std::printf("total: %.1f\n", ms(t0, loaded));
    std::printf("process to QApplication: %.1f\n", ms(t0, appMade));
    std::printf("splash: %.1f\n", ms(appMade, program.splashMade));
    std::printf("main window built: %.1f\n", ms(program.splashMade, skin));
    std::printf("skins, lists, settings (steps 3-13): %.1f\n", ms(skin, db));
    std::printf("catalog load (15-17): %.1f\n", ms(db, show));
    std::printf("catalog pictures (18-20): %.1f\n", ms(show, ingr));
    // Without a reindex this stage runs up to loaded and the next prints 0.0, so the stages from
    // "process to QApplication" to "reindex" still add up to the total.
    std::printf("ingredients (21-22): %.1f\n", ms(ingr, reindex ? reindex : loaded));
    std::printf("reindex (23): %.1f\n", reindex ? ms(reindex, loaded) : 0.0);
    std::printf("to window shown: %.1f\n", ms(t0, program.shown));
    std::printf("rss after shown: %ld\n", program.rssKb);
    return 0;
}
