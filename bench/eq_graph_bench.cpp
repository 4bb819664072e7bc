// The EQ graph on screen: the cost of one frame while a band is dragged
// (the pointer move, composing the frame and copying it to the window), the
// frame in which the deferred recomputation lands as well, and the
// recomputation after one band changed. Arguments: the widget's width and
// height; 760 x 340 is the editors' PEQ page.
#include "qt_bench_main.h"
#include "ui/eq/eq_graph.h"
#include "ui/res/resources.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An input channel's graph as the PEQ page shows it, with a band held by
// the pointer.
struct DraggedGraph {
    std::unique_ptr<EqGraph> graph;
    EqPoint* band = nullptr;
    QPoint from;

    explicit DraggedGraph(const benchmark::State& state) {
        graph.reset(eq_graph_create(nullptr));
        graph->resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        eq_graph_set_curve_color(graph.get(), eq_color::MAIN_BLUE);
        eq_graph_set_outline(graph.get(), false);
        eq_graph_set_fill_opa(graph.get(), 153);
        eq_graph_add_high_pass(graph.get(), 80, 20);
        eq_graph_add_low_pass(graph.get(), 16000, 9);
        eq_graph_add_bands(graph.get(), 4);
        const double gains[] = {4.5, -3, 7.5, -6};
        for (int i = 0; i < 4; ++i)
            eq_point_set_gain(eq_graph_band(graph.get(), i), gains[i]);
        eq_graph_set_change_cb(
            graph.get(), [](EqGraph*, EqPoint*, void*) {}, nullptr);
        graph->show();
        QApplication::processEvents(); // the window is exposed: repaints paint
        graph->recompute_now();
        graph->repaint();
        band = eq_graph_band(graph.get(), 2);
        from = eq_layout_point_centre(graph->plot_layout(), band->freq, band->gain);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    }
    ~DraggedGraph() { send(QEvent::MouseButtonRelease, from, Qt::NoButton); }

    void send(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), graph->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(graph.get(), &e);
    }
    // Moves the band to one of two places, so that every move changes it.
    void move(int i) {
        send(QEvent::MouseMove, from + QPoint(i % 2 ? 40 : -40, i % 2 ? -30 : 30), Qt::LeftButton);
    }
};

void BM_PaintWhileDragging(benchmark::State& state) {
    DraggedGraph g(state);
    int i = 0;
    for (auto _ : state) {
        g.move(++i);
        g.graph->repaint();
    }
    state.counters["recomputed"] = g.graph->recompute_count();
}
BENCHMARK(BM_PaintWhileDragging)
    ->Args({760, 340})
    ->Args({1000, 420})
    ->Args({304, 140})
    ->Unit(benchmark::kMicrosecond);

void BM_DragFrameWithRecompute(benchmark::State& state) {
    DraggedGraph g(state);
    int i = 0;
    for (auto _ : state) {
        g.move(++i);
        g.graph->recompute_now();
        g.graph->repaint();
    }
}
BENCHMARK(BM_DragFrameWithRecompute)
    ->Args({760, 340})
    ->Args({1000, 420})
    ->Unit(benchmark::kMicrosecond);

void BM_RecomputeAfterOneBand(benchmark::State& state) {
    DraggedGraph g(state);
    EqPoint* band = eq_graph_band(g.graph.get(), 1);
    int i = 0;
    for (auto _ : state) {
        eq_point_set_gain(band, ++i % 2 ? 3 : -3);
        g.graph->recompute_now();
    }
}
BENCHMARK(BM_RecomputeAfterOneBand)
    ->Args({760, 340})
    ->Args({1000, 420})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return qt_bench_main(argc, argv);
}
