// The searches that must answer at once, on the generated collection: the
// quick search on a key stroke (the title query over the whole index) and the
// dictionary search for one word. SNEDAR_BENCH_APP names the application
// folder (bench/search.sh sets it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "common/Cp1251.h"
#include "common/Platform.h"
#include "recipes/TitleIndex.h"
#include "search/DictionarySearch.h"
#include "search/FullTextSearch.h"
#include "search/IngredientSearch.h"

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
    if (!snedar::titleIndexExists(appFolder()))
        snedar::createindex(appFolder(), table, platform);
    return true;
}

// Typing "салат из" one letter after the other: every text from two letters on.
void BM_QuickSearchKeystroke(benchmark::State& state) {
    snedar::VolumeTable table;
    if (!prepare(state, table))
        return;
    const std::string typed = snedar::cp1251("салат из");
    snedar::Platform platform;
    std::size_t len = 2;
    for (auto _ : state) {
        auto q = snedar::ReceptList(appFolder(), typed.substr(0, len), table, platform);
        benchmark::DoNotOptimize(q.titles);
        len = len == typed.size() ? 2 : len + 1;
    }
}
BENCHMARK(BM_QuickSearchKeystroke)->Unit(benchmark::kMillisecond);

// One word of the dictionary after the other, as clicks on the word list give them.
void BM_DictionarySearch(benchmark::State& state) {
    snedar::VolumeTable table;
    if (!prepare(state, table))
        return;
    const auto words = snedar::loadDictionary(appFolder());
    if (words.empty()) {
        state.SkipWithError("no dictionary");
        return;
    }
    snedar::Platform platform;
    std::size_t k = 0;
    for (auto _ : state) {
        auto q = snedar::ReceptListWord(appFolder(), words[k], table, platform);
        benchmark::DoNotOptimize(q.titles);
        k = (k + 37) % words.size();
    }
}
BENCHMARK(BM_DictionarySearch)->Unit(benchmark::kMillisecond);

// The full search in the process, without its start-up, for a common word.
void BM_FullFindCommonWord(benchmark::State& state) {
    snedar::VolumeTable table;
    if (!prepare(state, table))
        return;
    const std::string query = snedar::cp1251("соль");
    snedar::Platform platform;
    for (auto _ : state) {
        long n = 0;
        snedar::FullFind(appFolder(), table, query, platform, [&](const std::string&) { ++n; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FullFindCommonWord)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
