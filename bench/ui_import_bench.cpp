// The import dialog over 10,000 generated MealMaster recipes, offscreen: the
// whole import from the click to the summary (argument 1: and the personal
// list read anew, as the page does), and the longest time the window went
// without an event pass meanwhile (the "gap" counter, in ms).
// SNEDAR_BENCH_MM names the file (bench/import.sh makes it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "WindowBenchMain.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/import/ImportDialog.h"
#include "ui/pages/PersonalPage.h"

namespace {

struct Fixture {
    snedar::ui::QtPlatform qt;
    snedar::Platform platform;
    std::unique_ptr<MainWindow> form;
    std::string app = std::filesystem::temp_directory_path() / "snedar-import-bench";

    Fixture() {
        std::filesystem::create_directories(app + "/db");
        std::FILE* f = std::fopen((app + "/db/base.inf").c_str(), "wb");
        if (f)
            std::fclose(f);
        platform = qt.platform();
        platform.messages = nullptr;
        form = std::make_unique<MainWindow>(platform);
        form->state().appFolder = app;
        form->resize(900, 650);
        form->show();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ImportDialog10000(benchmark::State& state) {
    Fixture& f = fixture();
    double reload = 0;
    const char* mm = std::getenv("SNEDAR_BENCH_MM");
    if (!mm) {
        state.SkipWithError("SNEDAR_BENCH_MM not set");
        return;
    }
    double worstGap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(f.app + "/userbase.db");
        auto dialog = std::make_unique<snedar::ui::ImportDialog>(*f.form, f.form.get());
        dialog->addFiles({QString::fromUtf8(mm)});
        // As the page does: its list read anew after the import (with the argument 1).
        if (state.range(0) == 1)
            QObject::connect(dialog.get(), &snedar::ui::ImportDialog::imported, f.form.get(), [&reload] {
                QElapsedTimer t;
                t.start();
                fixture().form->personalPage().loadPersonalList();
                reload = std::max(reload, static_cast<double>(t.nsecsElapsed()) / 1e6);
            });
        dialog->show();
        QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer clock;
        qint64 last = 0;
        // A timer that wants to run every millisecond shows each gap.
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            worstGap = std::max(worstGap, static_cast<double>(now - last) / 1e6);
            last = now;
        });
        clock.start();
        tick.start();
        dialog->m_start->click();
        while (dialog->running())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // The last stretch, the summary and the list's reload, counts too.
        worstGap = std::max(worstGap, static_cast<double>(clock.nsecsElapsed() - last) / 1e6);
        tick.stop();
        if (dialog->tally().imported != 10000)
            state.SkipWithError("not every recipe imported");
    }
    state.counters["gap_ms"] = worstGap;
    state.counters["list_reload_ms"] = reload;
}
BENCHMARK(BM_ImportDialog10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
