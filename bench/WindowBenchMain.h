#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

// The main of the window benchmarks: Google Benchmark under an offscreen
// QApplication. release drops what holds windows, which must go before the
// application object does.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& release = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (release)
        release();
    return 0;
}
