// What the measuring tools share: the Qt event loop run the way the program
// runs it, waiting on a condition, and percentiles of timed samples.
#pragma once

#include "loopback_mixer.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

inline double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1))];
}

// One line of figures of samples in milliseconds.
inline void report(const char* what, const std::vector<double>& ms, int lost, const char* goal) {
    if (ms.empty()) {
        std::printf("%s: nothing arrived\n", what);
        return;
    }
    double sum = 0;
    for (double x : ms)
        sum += x;
    std::printf("%s: %zu samples, %d lost\n  mean %.2f ms  p50 %.2f ms  p90 %.2f ms  p99 %.2f ms  "
                "max %.2f ms  (goal %s)\n",
                what, ms.size(), lost, sum / static_cast<double>(ms.size()), percentile(ms, 50),
                percentile(ms, 90), percentile(ms, 99), percentile(ms, 100), goal);
}

// Runs the event loop for ms milliseconds the way the program does (no
// sleeping between rounds, unlike QTest::qWait).
inline void run_events(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

inline bool wait_for(const std::function<bool()>& cond, int ms) {
    const std::int64_t end = bench_now_ns() + std::int64_t(ms) * 1000000;
    while (!cond()) {
        if (bench_now_ns() > end) return false;
        run_events(1);
    }
    return true;
}
