// The searches in the window, on the generated collection with the Qt event
// pump: the full search must keep the window answering (a 10 ms timer keeps
// ticking, the busy animation keeps turning) and "Отмена" must stop the
// ingredient search at once. SNEDAR_BENCH_APP names the application folder
// (bench/search.sh sets it); runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "WindowBenchMain.h"
#include "common/Cp1251.h"
#include "ui/FrameAnimation.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/StartupHostProgram.h"
#include "ui/WaitWindow.h"
#include "ui/pages/DictionaryPage.h"
#include "ui/pages/FullSearchPage.h"
#include "ui/pages/IngredientPage.h"

#include <QLineEdit>

namespace {

std::string appFolder() {
    const char* dir = std::getenv("SNEDAR_BENCH_APP");
    return dir ? dir : "build-test/bench-app";
}

class BenchProgram : public snedar::ui::QtProgram {
public:
    using QtProgram::QtProgram;
    int runMessageLoop() override {
        mainWindow()->show();
        return 0;
    }
};

std::unique_ptr<BenchProgram> g_program;

BenchProgram& program() {
    if (!g_program) {
        g_program = std::make_unique<BenchProgram>(nullptr, appFolder());
        snedar::app::runProgram(*g_program);
        g_program->mainWindow()->resize(900, 600);
    }
    return *g_program;
}

// Lets the window finish what showing it or changing pages queued (its first
// paint, the layouts of the pages around) before a search is timed, as a user
// clicks on a window already drawn.
void settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 150)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Ticks of a 10 ms timer while something runs: the longest wait between two
// is how long the window went without answering.
struct Liveness {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    int ticks = 0;
    Liveness() {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
            ++ticks;
        });
        clock.start();
        timer.start();
    }
    void finish() { longest = std::max(longest, clock.elapsed() - last); }
};

void BM_WindowFullSearchStaysLive(benchmark::State& state) {
    MainWindow* form = program().mainWindow();
    FullSearchPage& page = form->fullSearchPage();
    form->m_recipePages->setCurrentWidget(form->m_searchPages);
    form->m_searchPages->setCurrentWidget(&page);
    page.m_query->setText(QString::fromUtf8("соль"));
    qint64 longest = 0;
    int frames = 0, ticks = 0, found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        Liveness live;
        int lastFrame = page.m_animation->frame();
        QObject::connect(&live.timer, &QTimer::timeout, [&] {
            if (page.m_animation->frame() != lastFrame) {
                lastFrame = page.m_animation->frame();
                ++frames;
            }
        });
        page.SpeedButton15Click();
        live.finish();
        longest = std::max(longest, live.longest);
        ticks += live.ticks;
        found = page.m_resultList->model()->rowCount();
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longest);
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
    state.counters["animation_frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["found"] = found;
}
BENCHMARK(BM_WindowFullSearchStaysLive)->Unit(benchmark::kMillisecond)->Iterations(5);

// The five ingredients of the generated list that have three alternatives each, all selected.
IngredientPage& ingredientPageWithFive() {
    MainWindow* form = program().mainWindow();
    IngredientPage& page = form->ingredientPage();
    form->m_recipePages->setCurrentWidget(form->m_searchPages);
    form->m_searchPages->setCurrentWidget(&page);
    // The generator names them in words.txt beside the collection.
    std::vector<std::string> names;
    std::ifstream words(appFolder() + "/words.txt");
    for (std::string line; std::getline(words, line);) {
        if (line.rfind("ingredient: ", 0) == 0)
            names.push_back(snedar::cp1251(line.substr(12)));
    }
    page.m_ingredientList->clearSelection();
    for (const std::string& n : names) {
        const auto& all = page.ingredients();
        auto it = std::find(all.begin(), all.end(), n);
        if (it != all.end())
            page.m_ingredientList->item(static_cast<int>(it - all.begin()))->setSelected(true);
    }
    return page;
}

// "Отмена" is clicked as soon as the wait window has been up for 5 ms.
void BM_WindowIngredientCancel(benchmark::State& state) {
    IngredientPage& page = ingredientPageWithFive();
    double worst = 0, total = 0;
    int cancelled = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 clickedAt = -1;
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            WaitWindow* w = page.waitWindow();
            if (w && clickedAt < 0 && clock.elapsed() >= 5) {
                clickedAt = clock.elapsed();
                w->m_cancelButton->click();
            }
        });
        clock.start();
        poll.start();
        page.SpeedButton26Click();
        const qint64 end = clock.elapsed();
        total += static_cast<double>(end);
        if (clickedAt >= 0) {
            ++cancelled;
            worst = std::max(worst, static_cast<double>(end - clickedAt));
        }
    }
    state.counters["cancel_to_stop_ms_worst"] = worst;
    state.counters["cancelled_runs"] = cancelled;
    state.counters["search_ms"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowIngredientCancel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same search run to its end, for its time in the window.
void BM_WindowIngredientSearch(benchmark::State& state) {
    IngredientPage& page = ingredientPageWithFive();
    qint64 longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        Liveness live;
        page.SpeedButton26Click();
        live.finish();
        longest = std::max(longest, live.longest);
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longest);
    state.counters["found"] = page.m_resultList->model()->rowCount();
}
BENCHMARK(BM_WindowIngredientSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

// The dictionary's titles holding "из", a word of most generated titles, with
// the window kept answering.
void BM_WindowDictionarySearchStaysLive(benchmark::State& state) {
    MainWindow* form = program().mainWindow();
    DictionaryPage& page = form->dictionaryPage();
    form->m_recipePages->setCurrentWidget(form->m_searchPages);
    form->m_searchPages->setCurrentWidget(&page);
    const std::string word = snedar::cp1251("из");
    qint64 longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        Liveness live;
        page.ReceptListWord(word);
        live.finish();
        longest = std::max(longest, live.longest);
    }
    state.counters["longest_gap_ms"] = static_cast<double>(longest);
    state.counters["found"] = page.m_titleList->model()->rowCount();
}
BENCHMARK(BM_WindowDictionarySearchStaysLive)->Unit(benchmark::kMillisecond)->Iterations(5);

// The wait window alone: made, shown with its first tip, freed.
void BM_WindowWaitWindowShown(benchmark::State& state) {
    MainWindow* form = program().mainWindow();
    for (auto _ : state) {
        WaitWindow w(*form);
        w.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_WindowWaitWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { g_program.reset(); });
}
