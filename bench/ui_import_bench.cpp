// The import dialog over 10,000 generated MealMaster recipes, offscreen: the
// whole import from the click to the summary, and the longest time the window
// went without an event pass meanwhile (the "gap" counter, in ms).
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

namespace {

struct Fixture {
    snedar::ui::QtPlatform qt;
    snedar::Platform platform;
    std::unique_ptr<TForm1> form;
    std::string app = std::filesystem::temp_directory_path() / "snedar-import-bench";

    Fixture() {
        std::filesystem::create_directories(app + "/db");
        std::FILE* f = std::fopen((app + "/db/base.inf").c_str(), "wb");
        if (f)
            std::fclose(f);
        platform = qt.platform();
        platform.messages = nullptr;
        form = std::make_unique<TForm1>(platform);
        form->state().appFolder = app;
        form->resize(900, 650);
        form->show();
    }
};

void BM_ImportDialog10000(benchmark::State& state) {
    static Fixture f;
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
        tick.stop();
        if (dialog->tally().imported != 10000)
            state.SkipWithError("not every recipe imported");
    }
    state.counters["gap_ms"] = worstGap;
}
BENCHMARK(BM_ImportDialog10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
