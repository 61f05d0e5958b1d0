// The yardstick of the start-up figures: a minimal Qt Widgets window, built
// in the same tree with the same compiler and flags, started and shown the
// way ui_startup_bench starts the program.
//   minimal_window T0_NS
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    const long long t0 = argc > 1 ? std::strtoll(argv[1], nullptr, 10) : 0;
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("Снедарь"));
    window.setCentralWidget(new QLabel(QString::fromUtf8("Программа загружена !")));
    window.resize(900, 650);
    window.show();
    QApplication::processEvents();
    const long long shown = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            std::printf("rss after shown: %ld\n", std::strtol(line.c_str() + 6, nullptr, 10));
    std::printf("to window shown: %.1f\n", double(shown - t0) / 1e6);
    return 0;
}
