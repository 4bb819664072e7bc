// Paint cost of the custom widgets, rendered offscreen into an image the
// size of the widget: what one repaint costs the interface thread.
#include "qt_bench_main.h"
#include "ui/dyn/comp_graph.h"
#include "ui/dyn/gate_graph.h"
#include "ui/res/resources.h"
#include "ui/toolkit/ui_clock.h"
#include "ui/widgets/bank_panel.h"
#include "ui/widgets/media_disc.h"
#include "ui/widgets/pan_control.h"
#include "ui/widgets/routing_matrix.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/ticker.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// The image is filled black before each render so every pass draws onto the same background; an
// empty QRegion renders the whole widget at the image's origin, children included.
void render(QWidget* w, QImage& img) {
    img.fill(Qt::black);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
}

// Each pass sets all 14 bars and then paints, so the figure covers the level updates plus one full
// render. Levels run 0 to 100 through the modulo, for example level 3 gives bar 2 the value (3 +
// 14) % 101 = 17.
void BM_BankPanelLevelUpdate(benchmark::State& state) {
    BankPanel panel;
    panel.resize(120, 60);
    bank_panel_set_bars(&panel, 14);
    QImage img(panel.size(), QImage::Format_RGB32);
    int level = 0;
    for (auto _ : state) {
        for (int i = 0; i < 14; ++i)
            bank_panel_set_bar(&panel, i, (level + i * 7) % 101);
        ++level;
        render(&panel, img);
    }
}
BENCHMARK(BM_BankPanelLevelUpdate);

void BM_PanControlPaint(benchmark::State& state) {
    PanControl pan;
    pan.resize(160, 32);
    pan_set_value(&pan, 40);
    QImage img(pan.size(), QImage::Format_RGB32);
    for (auto _ : state)
        render(&pan, img);
}
BENCHMARK(BM_PanControlPaint);

void BM_ScrollListPaint(benchmark::State& state) {
    ScrollList list;
    list.resize(400, 480);
    list_set_row_height(&list, 40);
    // Run with 12 and with 5,000 rows. At 40 px a row, the 480 px list shows 12 rows, so the two
    // runs paint the same visible area over very different row counts.
    for (int i = 0; i < state.range(0); ++i)
        list_insert(&list, -1, QStringLiteral("Track %1 - a song title").arg(i), nullptr);
    list.set_icon(res_image("res/media/img_usb_music_small.png"));
    list_select(&list, 3);
    QImage img(list.size(), QImage::Format_RGB32);
    for (auto _ : state)
        render(&list, img);
}
BENCHMARK(BM_ScrollListPaint)->Arg(12)->Arg(5000);

void BM_MediaDiscSpinFrame(benchmark::State& state) {
    // One spin step of a playing disc: the record turned by 2 degrees under
    // the mask and the arm, drawn over the whole layer.
    static std::uint32_t now = 0;
    // The lambda captures nothing, so it reads the static counter; the loop then drives time by
    // hand. The clock is advanced by DISC_ARM_SWING_MS and the ticker stepped once before timing,
    // so the timed steps start after that span.
    ui_set_clock([] { return now; });
    QWidget parent;
    const QRect extent = MediaDisc::drawing_extent();
    parent.resize(extent.size());
    MediaDisc* disc = disc_create(&parent);
    // The disc is placed from its drawing extent, inside a parent sized to that extent, so the
    // render of the parent holds the whole drawing.
    disc->move(-extent.left() - 48, -extent.top() - 48);
    parent.show();
    disc_start(disc);
    now += DISC_ARM_SWING_MS;
    anim_ticker().step();
    QImage img(parent.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        now += DISC_SPIN_MS;
        anim_ticker().step();
        render(&parent, img);
    }
    disc_stop(disc);
    // The clock is reset only after the disc is stopped, so later benchmarks do not run on the
    // frozen counter.
    ui_set_clock(nullptr);
}
BENCHMARK(BM_MediaDiscSpinFrame);

void BM_RoutingMatrixPaint(benchmark::State& state) {
    RoutingMatrix m;
    m.resize(1000, 560);
    QImage img(m.size(), QImage::Format_RGB32);
    for (auto _ : state)
        render(&m, img);
}
BENCHMARK(BM_RoutingMatrixPaint);

// The GATE and COMP pages' graphs, 360 x 360, in colour with their circles.
void BM_GateGraphPaint(benchmark::State& state) {
    // Made with no parent, so it is deleted by hand once the loop ends.
    GateGraph* g = gate_graph_create(nullptr);
    g->resize(360, 360);
    gate_graph_set_radius(g, 6);
    gate_graph_set_hold(g, 2300);
    QImage img(g->size(), QImage::Format_RGB32);
    for (auto _ : state)
        render(g, img);
    delete g;
}
BENCHMARK(BM_GateGraphPaint)->Unit(benchmark::kMicrosecond);

void BM_CompGraphPaint(benchmark::State& state) {
    // The same table is given for both table and count pairs the constructor takes.
    const auto table = dyn_comp_editor_table();
    const int count = static_cast<int>(table.size());
    CompGraph* g = comp_graph_create(nullptr, table.data(), count, table.data(), count);
    g->resize(360, 360);
    comp_graph_set_radius(g, 6);
    comp_graph_set_gain(g, 6);
    QImage img(g->size(), QImage::Format_RGB32);
    for (auto _ : state)
        render(g, img);
    delete g;
}
BENCHMARK(BM_CompGraphPaint)->Unit(benchmark::kMicrosecond);

} // namespace

// qt_bench_main sets up the offscreen QApplication and fonts before any benchmark makes a widget.
int main(int argc, char** argv) {
    return qt_bench_main(argc, argv);
}
