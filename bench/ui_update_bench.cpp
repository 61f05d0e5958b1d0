// The update window while a large file downloads from the loopback server
// (bench/update.sh starts it and names it in SNEDAR_BENCH_SERVER): the window
// must keep answering (a 5 ms timer keeps ticking) and "Прервать" must end
// the transfer at once. SNEDAR_BENCH_APP names a scratch application folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "WindowBenchMain.h"
#include "ui/QtPlatform.h"
#include "ui/update/UpdateWindow.h"
#include "update/UpdateSession.h"

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::unique_ptr<UpdateWindow> window(snedar::ui::QtPlatform& qt, const std::string& server) {
    UpdateWindow::Deps d{env("SNEDAR_BENCH_APP"), qt.platform(), {}, {}};
    auto w = std::make_unique<UpdateWindow>(d);
    w->FormCreate();
    w->session().setCurrentServer(server);
    w->show();
    return w;
}

// The scratch folder back as it was before the update.
void reset() {
    const std::string db = env("SNEDAR_BENCH_APP") + "/db";
    std::filesystem::copy_file(db + "/base.inf.orig", db + "/base.inf",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(db + "/upgrade.inf");
    std::filesystem::remove(db + "/big.txt");
}

struct Liveness {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    Liveness() {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        clock.start();
        timer.start();
    }
    void finish() { longest = std::max(longest, clock.elapsed() - last); }
};

// A 20 MB data file fetched, written and registered.
void BM_DownloadStaysLive(benchmark::State& state) {
    snedar::ui::QtPlatform qt;
    qint64 longest = 0;
    bool ok = true;
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        auto w = window(qt, env("SNEDAR_BENCH_SERVER"));
        state.ResumeTiming();
        Liveness live;
        ok = w->session().start() && ok;
        live.finish();
        longest = std::max(longest, live.longest);
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longest);
    state.counters["completed"] = ok;
}
BENCHMARK(BM_DownloadStaysLive)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Прервать" pressed 300 ms into a paced download of the same file.
void BM_AbortStopsTheDownload(benchmark::State& state) {
    snedar::ui::QtPlatform qt;
    double worst = 0, total = 0;
    for (auto _ : state) {
        reset();
        auto w = window(qt, env("SNEDAR_BENCH_SERVER") + "/rate/4000");
        QElapsedTimer clock;
        qint64 clickedAt = -1;
        QTimer::singleShot(300, w.get(), [&] {
            clickedAt = clock.elapsed();
            w->m_abortButton->click();
        });
        clock.start();
        (void)w->session().start(); // aborted on purpose: only the time to stop counts
        const double ms = clickedAt < 0 ? -1 : static_cast<double>(clock.elapsed() - clickedAt);
        worst = std::max(worst, ms);
        total += ms;
    }
    state.counters["worst_stop_ms"] = worst;
    state.counters["mean_stop_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AbortStopsTheDownload)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
