// The catalog and the recipe view's text on the generated collection: the
// tree load with its picture pass, and composing a recipe with the index present.
// SNEDAR_BENCH_APP names the application folder (bench/catalog.sh sets it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "common/LineReader.h"
#include "common/Platform.h"
#include "recipes/CatalogTree.h"
#include "recipes/CommentFile.h"
#include "recipes/RecipeComposer.h"
#include "recipes/TitleIndex.h"
#include "userdata/Marks.h"

namespace {

// Both timed loops take their folder from here; without the variable the path is relative to the
// working directory. The first loop rebuilds the tree from base.lst on each pass. The second loads
// volumes, makes the index and samples titles before its loop, so that only composing and the
// comment lookup are timed. A load that fails is reported through SkipWithError, so that it does
// not pass for a fast result.
std::string appFolder() {
    const char* dir = std::getenv("SNEDAR_BENCH_APP");
    return dir ? dir : "build-test/bench-app";
}

// Titles spread over the whole catalog: every 97th recipe entry.
std::vector<std::string> sampleTitles(const snedar::CatalogTree& tree) {
    std::vector<std::string> out;
    for (int i = 0; i < tree.count(); i += 97)
        if (!tree.hasChildren(i))
            out.push_back(tree.entry(i).text);
    return out;
}

void BM_CatalogLoadAndPictures(benchmark::State& state) {
    const std::string path = appFolder() + "/db/base.lst";
    for (auto _ : state) {
        // A new tree on each pass, so its construction and destruction are timed too.
        snedar::CatalogTree tree;
        auto load = tree.loadFile(path);
        tree.assignPictures([](int) {});
        snedar::LoadListBase(appFolder(), tree);
        if (!load.ok)
            state.SkipWithError("base.lst did not load");
        benchmark::DoNotOptimize(tree.count());
    }
}
BENCHMARK(BM_CatalogLoadAndPictures)->Unit(benchmark::kMillisecond);

void BM_ComposeRecipeWithIndex(benchmark::State& state) {
    const std::string app = appFolder();
    snedar::VolumeTable table;
    snedar::Platform platform;
    if (snedar::LoadVolumeList(app, table, platform) != snedar::LoadStatus::Ok) {
        state.SkipWithError("no collection");
        return;
    }
    if (!snedar::titleIndexExists(app))
        snedar::createindex(app, table, platform);
    snedar::CatalogTree tree;
    tree.loadFile(app + "/db/base.lst");
    const auto titles = sampleTitles(tree);
    std::size_t k = 0;
    for (auto _ : state) {
        // k grows across passes and the remainder wraps it: with 3 titles the picks are 0, 1, 2,
        // 0.
        const std::string& title = titles[k++ % titles.size()];
        auto r = snedar::composeRecipe(app, title, table, true);
        // Has to follow composeRecipe, whose result supplies the trimmed title that the comment is
        // looked up by.
        auto comment = snedar::readCommentFile(app, r.fetched.trimmedTitle);
        if (!r.fetched.found)
            state.SkipWithError("a catalog title was not found");
        benchmark::DoNotOptimize(r.buffer.size());
        benchmark::DoNotOptimize(comment.has_value());
    }
}
BENCHMARK(BM_ComposeRecipeWithIndex)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
