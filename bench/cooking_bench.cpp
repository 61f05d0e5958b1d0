// The ingredient reader over the whole generated collection, beside the full
// search of a common word over the same volumes, in one run (bench/cooking.sh
// gives the ratio). SNEDAR_BENCH_APP names the application folder and
// SNEDAR_BENCH_COMMON_WORD the word.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "common/Cp1251.h"
#include "common/Platform.h"
#include "cooking/IngredientLine.h"
#include "cooking/RecipeWalk.h"
#include "search/FullTextSearch.h"

namespace {

std::string appFolder() {
    const char* dir = std::getenv("SNEDAR_BENCH_APP");
    return dir ? dir : "build-test/bench-app";
}

bool prepare(benchmark::State& state, snedar::VolumeTable& table) {
    snedar::Platform platform;
    if (snedar::LoadVolumeList(appFolder(), table, platform) != snedar::LoadStatus::Ok) {
        state.SkipWithError("no collection");
        return false;
    }
    return true;
}

// Every recipe read, and every line under its ingredient headings read as an
// ingredient line, on the search's threads.
void BM_ReadEveryIngredientLine(benchmark::State& state) {
    snedar::VolumeTable table;
    if (!prepare(state, table))
        return;
    snedar::Platform platform;
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        snedar::forEachRecipeIngredients(appFolder(), table, platform,
                                         [&](const std::string&, const snedar::RecipeIngredientsView& found) {
                                             for (const auto& f : found.lines)
                                                 lines += f.isIngredient();
                                         });
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ReadEveryIngredientLine)->Unit(benchmark::kMillisecond);

// The same on the calling thread alone (with 0: the walk alone, every
// recipe's lines split), for the cost of the reader itself.
void BM_ReadEveryIngredientLineOneThread(benchmark::State& state) {
    snedar::VolumeTable table;
    if (!prepare(state, table))
        return;
    snedar::Platform platform;
    const bool read = state.range(0) != 0;
    std::size_t lines = 0;
    snedar::RecipeIngredients found;
    for (auto _ : state) {
        lines = 0;
        snedar::forEachRecipeText(appFolder(), table, platform,
                                  [&](std::string_view, const std::vector<std::string_view>& body) {
                                      if (!read) {
                                          lines += body.size();
                                          return;
                                      }
                                      snedar::readRecipeIngredients(body, found);
                                      for (const auto& f : found.lines)
                                          lines += f.isIngredient();
                                  });
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ReadEveryIngredientLineOneThread)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One line as the collections write it, for the cost of a line alone.
void BM_ReadOneLine(benchmark::State& state) {
    const std::string line = snedar::cp1251("Картофель (крупный) — 2-3 шт.");
    for (auto _ : state)
        benchmark::DoNotOptimize(snedar::readIngredientLine(line, snedar::LineContext::Listed));
}
BENCHMARK(BM_ReadOneLine);

void BM_FullSearchCommonWord(benchmark::State& state) {
    snedar::VolumeTable table;
    if (!prepare(state, table))
        return;
    const char* word = std::getenv("SNEDAR_BENCH_COMMON_WORD");
    const std::string query = snedar::cp1251(word ? word : "масло");
    snedar::Platform platform;
    long found = 0;
    for (auto _ : state) {
        found = 0;
        snedar::FullFind(appFolder(), table, query, platform, [&](const std::string&) { ++found; });
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FullSearchCommonWord)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
