// The entry of the widget benchmarks: a QApplication on the offscreen
// platform (unless one is chosen) with the program's fonts, then Google
// Benchmark.
#pragma once

#include "ui/res/resources.h"

#include <QApplication>

#include <benchmark/benchmark.h>

inline int qt_bench_main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts_init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
