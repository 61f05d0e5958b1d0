// The statistics table in a window: each re-ordering as the ratings page does
// it (the rows shown, re-ordered, set into the model, the view repainted), on
// 20,000 rows. SNEDAR_BENCH_APP names the application folder (bench/exchange.sh
// sets it); runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <cstdlib>
#include <memory>

#include "WindowBenchMain.h"
#include "exchange/Statistics.h"
#include "ui/exchange/StatisticsModel.h"

namespace {

std::string appFolder() {
    const char* dir = std::getenv("SNEDAR_BENCH_APP");
    return dir ? dir : "build-test/bench-exchange";
}

void BM_WindowReorder(benchmark::State& state) {
    StatisticsModel model;
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.resize(600, 500);
    view.show();
    const auto arrival = snedar::OutStatistica(appFolder(), snedar::serverFolderList(appFolder()));
    model.setRows(arrival);
    QApplication::processEvents();
    const auto order = static_cast<snedar::StatOrder>(state.range(0));
    for (auto _ : state) {
        auto rows = model.rows();
        snedar::applyStatOrder(rows, arrival, order);
        model.setRows(std::move(rows));
        view.repaint();
        QApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(model.rows().size());
}
BENCHMARK(BM_WindowReorder)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
