// A change of the servings box redrawn: the scaled text set and the view
// painted, for a long recipe of the generated collection (or a built one).
#include <QSpinBox>
#include <cstdlib>

#include "WindowBenchMain.h"
#include "common/Cp1251.h"
#include "ui/ColorMemo.h"

namespace {

// Makes 106 lines: 3 to open, 40 ingredients from 50 to 440 g, a blank and a heading, 60 numbered
// steps and the yield. Digits are appended unconverted because they are the same bytes in CP1251.
std::vector<std::string> longRecipe() {
    std::vector<std::string> lines{snedar::cp1251("Большой пирог на праздник."), "",
                                   snedar::cp1251("Ингредиенты:")};
    for (int i = 0; i < 40; ++i)
        lines.push_back(snedar::cp1251("Продукт номер ") + std::to_string(i) + snedar::cp1251(" — ") +
                        std::to_string(50 + i * 10) + snedar::cp1251(" г"));
    lines.push_back("");
    lines.push_back(snedar::cp1251("Приготовление:"));
    for (int i = 0; i < 60; ++i)
        lines.push_back(std::to_string(i + 1) +
                        snedar::cp1251(". Смешать (осторожно) \"тесто\" и <начинку>, "
                                       "выпекать 30 минут при 180 градусах {Совет}."));
    // The same 6 that the benchmark passes to offerServings.
    lines.push_back(snedar::cp1251("Выход: 6 порций."));
    return lines;
}

void BM_ServingsChangeRedrawn(benchmark::State& state) {
    ColorMemo memo;
    memo.resize(640, 480);
    memo.show();
    memo.setLines(longRecipe());
    memo.offerServings(6);
    QApplication::processEvents();
    // Runs 7, 8 up to 12 and back to 7, so each value differs from the last; QSpinBox signals no
    // change when set to the value it holds.
    int n = 7;
    for (auto _ : state) {
        memo.servingsBox()->setValue(n);
        // repaint() paints before it returns, while update() would only queue the work.
        memo.viewport()->repaint();
        n = n == 12 ? 7 : n + 1;
    }
}
BENCHMARK(BM_ServingsChangeRedrawn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
