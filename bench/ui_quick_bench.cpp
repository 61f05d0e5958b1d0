// The quick search in the window on the generated collection, offscreen: one
// keystroke in the query field until the title list is drawn again, for the
// keystroke that makes a two-letter fragment (the most titles) and one that
// narrows it. SNEDAR_BENCH_APP names the application folder.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "WindowBenchMain.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"
#include "ui/pages/QuickPage.h"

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

QuickPage& quickPage() {
    if (!g_program) {
        g_program = std::make_unique<BenchProgram>(nullptr, appFolder());
        snedar::app::runProgram(*g_program);
        g_program->mainWindow()->resize(900, 600);
        MainWindow* form = g_program->mainWindow();
        form->m_recipePages->setCurrentWidget(form->m_searchPages);
        form->m_searchPages->setCurrentWidget(&form->quickPage());
        QApplication::processEvents();
    }
    return g_program->mainWindow()->quickPage();
}

// The first letters of the generator's Cyrillic word: a fragment many titles hold.
QString fragment() {
    std::ifstream words(appFolder() + "/words.txt");
    for (std::string line; std::getline(words, line);) {
        if (line.rfind("cyrillic-word: ", 0) == 0)
            return QString::fromUtf8(line.substr(15)).left(3);
    }
    return QString::fromUtf8("сол");
}

void key(QWidget* to, int code, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// Types the letter and waits until the list has painted what it now holds.
double keystrokeMs(QuickPage& page, QAbstractItemView* list, const QString& letter) {
    QElapsedTimer clock;
    clock.start();
    key(page.m_query, 0, letter);
    list->viewport()->repaint();
    QApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void run(benchmark::State& state, int letters) {
    QuickPage& page = quickPage();
    auto* list = page.findChild<QAbstractItemView*>("QuickList");
    const QString f = fragment();
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        page.m_query->clear();
        page.m_query->setText(f.left(letters - 1));
        QApplication::processEvents();
        state.ResumeTiming();
        const double ms = keystrokeMs(page, list, f.mid(letters - 1, 1));
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["rows"] = list->model()->rowCount();
    state.counters["worst_ms"] = worst;
}

void BM_QuickKeystrokeTwoLetters(benchmark::State& state) {
    run(state, 2);
}
BENCHMARK(BM_QuickKeystrokeTwoLetters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_QuickKeystrokeThirdLetter(benchmark::State& state) {
    run(state, 3);
}
BENCHMARK(BM_QuickKeystrokeThirdLetter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { g_program.reset(); });
}
