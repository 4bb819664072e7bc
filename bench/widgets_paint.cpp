// Paint cost of the fader and meter widgets on the offscreen platform: a
// whole channel strip, a fader value change, a meter refresh, and a page of
// 14 strips with two meters each refreshed together as the overview does
// every 100 ms.
#include "qt_bench_main.h"
#include "ui/res/resources.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/meter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

ChannelStrip* make_strip(QWidget* parent) {
    auto* s = channel_strip_create(parent);
    channel_strip_set_name(s, QStringLiteral("CH1"));
    channel_strip_add_enter(s);
    channel_strip_add_off(s);
    channel_strip_add_value_label(s);
    channel_strip_set_value(s, -10.0f);
    return s;
}

// Every widget painted into an image, as a first show or a grab does.
void BM_ChannelStripRender(benchmark::State& state) {
    ChannelStrip* s = make_strip(nullptr);
    s->resize(84, 420);
    QImage img(s->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        s->render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    delete s;
}
BENCHMARK(BM_ChannelStripRender)->Unit(benchmark::kMicrosecond);

// A strip on screen whose fader takes a new value: only the knob column repaints.
void BM_ChannelStripValueRefresh(benchmark::State& state) {
    QWidget top;
    top.resize(84, 420);
    make_strip(&top)->resize(84, 420);
    auto* s = top.findChild<ChannelStrip*>();
    top.show();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        channel_strip_set_value(s, (i++ & 1) ? -10.0f : -12.0f);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ChannelStripValueRefresh)->Unit(benchmark::kMicrosecond);

void BM_MeterRender(benchmark::State& state) {
    Meter m;
    m.resize(m.sizeHint());
    meter_set_level(&m, 0, 0);
    QImage img(m.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        m.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_MeterRender)->Unit(benchmark::kMicrosecond);

// A meter on screen fed a new level: the changed rows are copied from the
// bar's two pictures.
void BM_MeterRefresh(benchmark::State& state) {
    QWidget top;
    top.resize(40, 320);
    auto* m = meter_create(&top);
    m->resize(m->sizeHint());
    top.show();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        meter_set_level(m, (i++ & 1) ? -4 : -20, 0);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MeterRefresh)->Unit(benchmark::kMicrosecond);

// One 100 ms tick of an overview: 14 strips, each with a stereo pair of
// meters, every meter at a new level. The time per tick over 100 ms is the
// share of one core the meters cost.
void BM_OverviewMeterTick(benchmark::State& state) {
    QWidget page;
    page.resize(14 * 90, 440);
    auto* row = new QHBoxLayout(&page);
    Meter* meters[28];
    for (int i = 0; i < 14; ++i) {
        auto* col = new QHBoxLayout;
        meters[2 * i] = meter_create(&page);
        meters[2 * i + 1] = meter_create(&page);
        meters[2 * i + 1]->set_scale_visible(false);
        col->addWidget(meters[2 * i]);
        col->addWidget(meters[2 * i + 1]);
        col->addWidget(make_strip(&page));
        row->addLayout(col);
    }
    page.show();
    QApplication::processEvents();
    unsigned seed = 1;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (Meter* m : meters) {
            seed = seed * 1103515245u + 12345u;
            meter_set_level(m, static_cast<int>((seed >> 16) % 60) - 45, 10);
        }
        QApplication::processEvents();
    }
    // Mean time of a tick as a percentage of its 100 ms period.
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.counters["percent_of_core"] =
        spent.count() / static_cast<double>(state.iterations()) / 0.1 * 100.0;
}
BENCHMARK(BM_OverviewMeterTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return qt_bench_main(argc, argv);
}
