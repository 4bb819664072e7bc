// What the measuring tools share: the Qt event loop run the way the program
// runs it, waiting on a condition, percentiles of timed samples, and the
// latency from a fader drag to its write arriving at the mixer.
#pragma once

#include "loopback_mixer.h"

#include "ui/widgets/fader.h"
#include "ui_surface.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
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

inline double since_ms(std::int64_t t0_ns) {
    return static_cast<double>(bench_now_ns() - t0_ns) / 1e6;
}

// Starts the surface on the mixer and waits until it has read everything
// and the re-read a second after the link came up (which drops writes still
// waiting) has gone; false, said on standard error, when it does not.
inline bool start_in_step(UiSurface& ui, LoopbackMixer& mixer, QWidget& root) {
    ui.start(mixer.port(), root);
    if (!wait_for([&] { return ui_context().online && ui.engine->status[STATUS_READ_DONE]; },
                  15000))
        return std::fprintf(stderr, "the surface never read the mixer\n"), false;
    if (!wait_for([&] { return !ui.engine->resync_scheduled && !ui.store->requests.pending; },
                  10000))
        return std::fprintf(stderr, "the surface never settled\n"), false;
    return true;
}

// Lays out and paints everything on screen.
inline void settle(QWidget& root) {
    QCoreApplication::sendPostedEvents();
    root.grab();
}

// Holds fader f and moves it to random rows at random moments against the
// loop's pace, drags times; each move that changed parameter id is timed
// until the mixer receives that value. Returns 0 when none was lost.
inline int measure_drag(UiSurface& ui, LoopbackMixer& mixer, Fader* f, ParamId id, const char* what,
                        int drags) {
    mixer.watch(id);
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pause(0, 25), row(4, f->height() - 4);
    std::vector<double> ms;
    int lost = 0;
    for (int i = 0; i < drags; ++i) {
        run_events(pause(rng));
        const std::uint16_t before = param_get(*ui.store, id);
        const std::int64_t t0 = bench_now_ns();
        QTest::mouseMove(f, QPoint(knob.x(), row(rng)));
        const std::uint16_t v = param_get(*ui.store, id);
        if (v == before) continue; // the knob landed on the same value
        std::int64_t t1 = 0;
        if (!wait_for([&] { return (t1 = mixer.arrival(v, t0)) != 0; }, 1000)) {
            ++lost;
            continue;
        }
        ms.push_back(static_cast<double>(t1 - t0) / 1e6);
    }
    QTest::mouseRelease(f, Qt::LeftButton, {}, knob);
    if (ms.empty()) return std::fprintf(stderr, "no drag reached the mixer\n"), 1;
    report(what, ms, lost, "p99 < 25 ms");
    return lost == 0 ? 0 : 1;
}
