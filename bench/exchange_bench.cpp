// The rating statistics: building the table from the server folders and each
// re-ordering of it. SNEDAR_BENCH_APP names the application folder (bench/exchange.sh sets it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "exchange/Statistics.h"

namespace {

std::string appFolder() {
    const char* dir = std::getenv("SNEDAR_BENCH_APP");
    return dir ? dir : "build-test/bench-exchange";
}

void BM_OutStatistica(benchmark::State& state) {
    const auto servers = snedar::serverFolderList(appFolder());
    for (auto _ : state) {
        auto rows = snedar::OutStatistica(appFolder(), servers);
        benchmark::DoNotOptimize(rows.data());
        state.counters["rows"] = static_cast<double>(rows.size());
    }
}
BENCHMARK(BM_OutStatistica)->Unit(benchmark::kMillisecond);

void BM_Reorder(benchmark::State& state) {
    const auto arrival = snedar::OutStatistica(appFolder(), snedar::serverFolderList(appFolder()));
    const auto order = static_cast<snedar::StatOrder>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = arrival;
        state.ResumeTiming();
        snedar::applyStatOrder(shown, arrival, order);
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_Reorder)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
