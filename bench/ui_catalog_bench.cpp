// The catalog page on the generated collection, offscreen: the tree built
// with its pictures and marks, expand all, collapse all, and a recipe shown
// from a click with the index present (its picture included when it has one).
// SNEDAR_BENCH_APP names the application folder (bench/catalog.sh sets it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QTreeView>
#include <cstdlib>
#include <memory>

#include "WindowBenchMain.h"
#include "recipes/TitleIndex.h"
#include "ui/CatalogModel.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/QtPlatform.h"
#include "ui/pages/CatalogPage.h"

namespace {

struct Fixture {
    snedar::ui::QtPlatform qt;
    snedar::Platform platform;
    std::unique_ptr<MainWindow> form;

    Fixture() {
        const char* dir = std::getenv("SNEDAR_BENCH_APP");
        const std::string app = dir ? dir : "build-test/bench-app";
        platform = qt.platform();
        platform.messages = nullptr;
        form = std::make_unique<MainWindow>(platform);
        form->state().appFolder = app;
        form->settings().picturesFolder = app + "/images";
        form->settings().leaveTraces = true;
        form->setPictureWindow(std::make_unique<PictureWindow>(*form));
        snedar::LoadVolumeList(app, form->volumes(), platform);
        if (!snedar::titleIndexExists(app))
            snedar::createindex(app, form->volumes(), platform);
        form->resize(900, 650);
        form->show();
        load();
    }
    CatalogPage& page() { return form->catalogPage(); }
    void load() {
        auto loaded = page().loadCatalog(form->appFolder());
        for (int i = 0; i < loaded.count; ++i)
            page().assignCatalogPicture(i);
        page().LoadListBase();
    }
    // Lets the view lay itself out and paint, as the user would see it.
    static void settle() { QApplication::processEvents(); }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_TreeBuildWithPictures(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        f.load();
        Fixture::settle();
    }
    state.counters["entries"] = f.page().tree().count();
}
BENCHMARK(BM_TreeBuildWithPictures)->Unit(benchmark::kMillisecond);

void BM_ExpandAll(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.page().SpeedButton7Click();
        Fixture::settle();
        state.ResumeTiming();
        f.page().SpeedButton8Click();
        Fixture::settle();
    }
}
BENCHMARK(BM_ExpandAll)->Unit(benchmark::kMillisecond);

void BM_CollapseAll(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.page().SpeedButton8Click();
        f.page().m_tree->scrollToBottom();
        Fixture::settle();
        state.ResumeTiming();
        f.page().SpeedButton7Click();
        Fixture::settle();
    }
}
BENCHMARK(BM_CollapseAll)->Unit(benchmark::kMillisecond);

// Every 97th recipe entry of the catalog, clicked in turn.
void BM_ShowRecipeFromClick(benchmark::State& state) {
    auto& f = fixture();
    std::vector<int> recipes;
    for (int i = 0; i < f.page().tree().count(); i += 97)
        if (!f.page().tree().hasChildren(i))
            recipes.push_back(i);
    std::size_t k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.page().selectEntry(recipes[k++ % recipes.size()]);
        Fixture::settle();
        state.ResumeTiming();
        f.page().TVClick();
        Fixture::settle();
    }
}
BENCHMARK(BM_ShowRecipeFromClick)->Unit(benchmark::kMillisecond);

// A mark set on a recipe and taken off again, each until the window has drawn it.
void BM_MarkSet(benchmark::State& state) {
    auto& f = fixture();
    int recipe = 0;
    while (recipe < f.page().tree().count() && f.page().tree().hasChildren(recipe))
        ++recipe;
    f.page().selectEntry(recipe);
    Fixture::settle();
    for (auto _ : state) {
        f.page().N14Click();
        Fixture::settle();
    }
}
BENCHMARK(BM_MarkSet)->Unit(benchmark::kMillisecond);

// Each page of "Рецепты" made current in turn and drawn.
void BM_PageChange(benchmark::State& state) {
    auto& f = fixture();
    QTabWidget* pages = f.form->m_recipePages;
    int k = 0;
    for (auto _ : state) {
        k = (k + 1) % pages->count();
        pages->setCurrentIndex(k);
        Fixture::settle();
    }
    pages->setCurrentIndex(0);
}
BENCHMARK(BM_PageChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { fixture().form.reset(); });
}
