#include "picture.h"
#include "ui/dyn/comp_graph.h"
#include "ui/dyn/dyn_graph_layout.h"
#include "ui/dyn/gate_graph.h"
#include "ui/toolkit/colors.h"
#include "widget_events.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two-entry tables: a plot with nothing but its frame, so every pixel
// inside it shows the curve's fill alone.
constexpr DynAxisEntry TIME_ENDS[] = {{0, "", 0}, {5000, "", 0}};
constexpr DynAxisEntry LEVEL_ENDS[] = {{-80, "", 0}, {0, "", 0}};
constexpr DynAxisEntry ONE_ENTRY[] = {{0, "0", 0}};
constexpr DynAxisEntry SAME_ENDS[] = {{-20, "-20", 0}, {-20, "-20", 0}};
// An output axis twice as tall as the input axis: a drag can ask for a
// ratio below 1.
constexpr DynAxisEntry TALL_LEVELS[] = {
    {-80, "-80", 0}, {-40, "-40", 0}, {0, "0", 0}, {40, "40", 0}, {80, "80", 0},
};

std::vector<DynAxisEntry> copy_of(std::span<const DynAxisEntry> t) {
    return {t.begin(), t.end()};
}

std::vector<int> positions(const std::vector<DynAxisEntry>& t) {
    std::vector<int> p;
    for (const DynAxisEntry& e : t)
        p.push_back(e.position);
    return p;
}

// A plot drawn by hand for the pure arithmetic: columns and rows 10 .. 110,
// both axes -80 .. 0 dB.
DynLayout hand_layout() {
    DynLayout l;
    l.x0 = l.y0 = 10;
    l.w = l.h = 100;
    l.x_min = l.y_min = -80;
    l.x_max = l.y_max = 0;
    l.axes_ok = true;
    return l;
}

// --- layout ---

TEST(DynGraphLayout, SquaresThePlotInsideTheLabelMargins) {
    // Labels 36 x 17 ("8888") for the gate, 27 x 17 ("888") for the
    // compressor; paddings 2, gap 4.
    const struct {
        const char* what;
        QSize widget, label;
        bool compact;
        std::span<const DynAxisEntry> xs, ys;
        int x0, y0, side;
    } cases[] = {
        // 42 + 268 wide, 10 + 220 high (half a label below: no x labels):
        // 48 columns go, 24 to each side.
        {"gate 320x240",
         {320, 240},
         {36, 17},
         false,
         dyn_gate_default_x_table(),
         dyn_gate_default_y_table(),
         66,
         10,
         220},
        // 308 wide, 340 high: 32 rows go, 16 to each side.
        {"gate 360x360",
         {360, 360},
         {36, 17},
         false,
         dyn_gate_default_x_table(),
         dyn_gate_default_y_table(),
         42,
         26,
         308},
        // No labels, no gap: 316 x 236 inside the paddings.
        {"gate 320x240 compact",
         {320, 240},
         {36, 17},
         true,
         dyn_gate_default_x_table(),
         dyn_gate_default_y_table(),
         42,
         2,
         236},
        // A whole label row below for the x labels: 277 x 211.
        {"compressor preview 320x240",
         {320, 240},
         {27, 17},
         false,
         dyn_comp_default_table(),
         dyn_comp_default_table(),
         66,
         10,
         211},
        // 317 x 331: 14 rows go, 7 to each side.
        {"compressor editor 360x360",
         {360, 360},
         {27, 17},
         false,
         dyn_comp_editor_table(),
         dyn_comp_editor_table(),
         33,
         17,
         317},
    };
    for (const auto& c : cases) {
        const DynLayout l = dyn_layout_compute(c.widget, c.label, c.compact, c.xs, c.ys);
        EXPECT_TRUE(dyn_layout_has_plot(l)) << c.what;
        EXPECT_EQ(l.x0, c.x0) << c.what;
        EXPECT_EQ(l.y0, c.y0) << c.what;
        EXPECT_EQ(l.w, c.side) << c.what;
        EXPECT_EQ(l.h, c.side) << c.what;
    }
}

TEST(DynGraphLayout, AxisLinesFrameThePlotAndSplitItProportionally) {
    // 220 pixels in eighths (27.5 each), truncated; 317 in quarters.
    auto gate_x = copy_of(dyn_gate_default_x_table()), gate_y = copy_of(dyn_gate_default_y_table());
    DynLayout l = dyn_layout_compute({320, 240}, {36, 17}, false, gate_x, gate_y);
    dyn_layout_axes(l, gate_x, gate_y);
    const std::vector<int> eighths = {-1, 27, 55, 82, 110, 137, 165, 192, 220};
    EXPECT_EQ(positions(gate_x), eighths);
    EXPECT_EQ(positions(gate_y), eighths);

    auto comp = copy_of(dyn_comp_editor_table());
    l = dyn_layout_compute({360, 360}, {27, 17}, false, comp, comp);
    dyn_layout_axes(l, comp, comp);
    EXPECT_EQ(positions(comp), (std::vector<int>{-1, 79, 158, 237, 317}));
}

TEST(DynGraphLayout, NoPlotWhenSqueezedOrWithoutTwoDistinctEnds) {
    const struct {
        const char* what;
        QSize widget;
        std::span<const DynAxisEntry> xs;
    } cases[] = {
        {"10 x 10 with labels", {10, 10}, dyn_gate_default_x_table()},
        {"no column left", {2 + 36 + 4 + 8 + 2, 240}, dyn_gate_default_x_table()},
        {"one x entry", {320, 240}, ONE_ENTRY},
        {"no x entries", {320, 240}, {}},
        {"equal ends", {320, 240}, SAME_ENDS},
    };
    for (const auto& c : cases) {
        const DynLayout l =
            dyn_layout_compute(c.widget, {36, 17}, false, c.xs, dyn_gate_default_y_table());
        EXPECT_FALSE(dyn_layout_has_plot(l)) << c.what;
        EXPECT_FALSE(dyn_gate_points(l, {-40, 80, 1000, 1500})) << c.what;
        EXPECT_FALSE(dyn_comp_points(l, {-20, 2, 0})) << c.what;
        EXPECT_FALSE(dyn_comp_drag_threshold(l, 100)) << c.what;
        EXPECT_FALSE(dyn_comp_drag_ratio(l, {100, 100}, 50)) << c.what;
        // Laying the axes out divides by nothing either.
        auto xs = copy_of(c.xs), ys = copy_of(SAME_ENDS);
        dyn_layout_axes(l, xs, ys);
        EXPECT_EQ(positions(ys), (std::vector<int>{-1, -1})) << c.what;
    }
}

// --- points ---

TEST(DynGraphPoints, GateEnvelope) {
    // Attack 80 drawn as 800, then 1000 of hold and 1500 of decay on the
    // 0 .. 5000 axis; -40 dB half way up.
    const struct {
        const char* what;
        QSize widget;
        DynGateValues v;
        QPoint p[4];
    } cases[] = {
        // Plot 66, 10, side 220: columns 66 + 35.2, 79.2, 145.2; rows 230 - 110.
        {"320x240",
         {320, 240},
         {-40, 80, 1000, 1500},
         {{66, 230}, {101, 120}, {145, 120}, {211, 230}}},
        // Plot 42, 26, side 308: columns 42 + 49.28, 110.88, 203.28; rows 334 - 154.
        {"360x360",
         {360, 360},
         {-40, 80, 1000, 1500},
         {{42, 334}, {91, 180}, {152, 180}, {245, 334}}},
        // -10 dB is 192.5 up; no hold leaves P2 on P1.
        {"no hold", {320, 240}, {-10, 80, 0, 1500}, {{66, 230}, {101, 38}, {101, 38}, {167, 230}}},
    };
    for (const auto& c : cases) {
        const DynLayout l = dyn_layout_compute(
            c.widget, {36, 17}, false, dyn_gate_default_x_table(), dyn_gate_default_y_table());
        const auto p = dyn_gate_points(l, c.v);
        ASSERT_TRUE(p) << c.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ((*p)[static_cast<std::size_t>(i)], c.p[i]) << c.what << " P" << i;
    }
}

TEST(DynGraphPoints, CompressorCurve) {
    // Plot 33, 17, side 317 over -80 .. 0 dB on both axes: 3.9625 pixels a
    // dB; the right edge is column 350, the bottom row 334.
    const struct {
        const char* what;
        DynCompValues v;
        QPoint p[3];
    } cases[] = {
        // -20 dB is 237.75 from the low end; 79 columns at ratio 2 rise 39.5.
        {"-20 dB 2:1", {-20, 2, 0}, {{33, 334}, {271, 96}, {350, 57}}},
        // The curve raised by 10 dB; -40 dB is 158.5 across, -30 dB 198.125 up;
        // 158 columns at 4:1 rise 39.5.
        {"-40 dB 4:1 +10 dB", {-40, 4, 10}, {{33, 294}, {192, 136}, {350, 97}}},
        // Infinity is drawn as 60: 79 columns rise one row.
        {"-20 dB infinite", {-20, 60, 0}, {{33, 334}, {271, 96}, {350, 95}}},
        // A ratio below 1 counts as 1: the curve carries on 1:1.
        {"ratio 0", {-20, 0, 0}, {{33, 334}, {271, 96}, {350, 17}}},
    };
    const DynLayout l = dyn_layout_compute({360, 360}, {27, 17}, false, dyn_comp_editor_table(),
                                           dyn_comp_editor_table());
    for (const auto& c : cases) {
        const auto p = dyn_comp_points(l, c.v);
        ASSERT_TRUE(p) << c.what;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((*p)[static_cast<std::size_t>(i)], c.p[i]) << c.what << " P" << i;
    }
}

// --- drag arithmetic ---

TEST(DynGraphDrag, ThresholdFollowsThePointerColumnInsideThePlot) {
    // 100 columns for 80 dB: 0.8 dB a column.
    const struct {
        int x;
        double threshold;
    } cases[] = {
        {10, -80}, {110, 0}, {47, -50.4}, {48, -49.6}, {0, -80}, {500, 0},
    };
    for (const auto& c : cases) {
        const auto t = dyn_comp_drag_threshold(hand_layout(), c.x);
        ASSERT_TRUE(t) << c.x;
        EXPECT_DOUBLE_EQ(*t, c.threshold) << c.x;
    }
}

TEST(DynGraphDrag, RatioIsRunOverRiseHeldAboveTheThresholdPoint) {
    // The right edge is column 110. The pointer stays inside the plot, at
    // least one row below its top (row 11), and one row above P1.
    const struct {
        const char* what;
        QPoint p1;
        int y;
        double ratio;
    } cases[] = {
        {"run 40 over rise 40", {70, 80}, 40, 1.00},
        {"run 40 over rise 20", {70, 80}, 60, 2.00},
        {"run 40 over rise 7: 5.714", {70, 80}, 73, 5.71},
        {"0.8 becomes 1", {70, 80}, 30, 1.00},
        {"above the plot: rise 69", {70, 80}, 0, 1.00},
        {"on P1's row: one row of rise", {70, 80}, 80, 40.00},
        {"below P1: one row of rise", {70, 80}, 104, 40.00},
        {"run 50 over rise 2", {60, 80}, 78, 25.00},
        {"run 50 over rise 1: infinite", {60, 80}, 79, DYN_RATIO_INFINITE},
        {"P1 right of the plot", {120, 80}, 40, 1.00},
    };
    for (const auto& c : cases) {
        const auto r = dyn_comp_drag_ratio(hand_layout(), c.p1, c.y);
        ASSERT_TRUE(r) << c.what;
        EXPECT_DOUBLE_EQ(*r, c.ratio) << c.what;
    }
}

// --- the compressor graph under the pointer ---

void log_change(CompGraph* g, int point, void* user) {
    auto* log = static_cast<std::vector<std::pair<int, double>>*>(user);
    log->emplace_back(point, point == COMP_POINT_THRESHOLD ? comp_graph_get_threshold(g)
                                                           : comp_graph_get_ratio(g));
}

// Counts the presses its children leave to it.
struct PressCatcher : QWidget {
    int presses = 0;
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The COMP page's graph: 360 x 360, -80 .. 0 dB on both axes, clickable.
class CompGraphTest : public ::testing::Test {
  protected:
    void SetUp() override { make(dyn_comp_editor_table()); }
    void make(std::span<const DynAxisEntry> ys) {
        parent = std::make_unique<PressCatcher>();
        parent->resize(400, 400);
        const auto xs = dyn_comp_editor_table();
        graph = comp_graph_create(parent.get(), xs.data(), static_cast<int>(xs.size()), ys.data(),
                                  static_cast<int>(ys.size()));
        graph->resize(360, 360);
        comp_graph_set_change_cb(graph, log_change, &log);
        parent->show();
        ASSERT_EQ(graph->points().size(), 3u);
    }
    QPoint p(int i) const { return graph->points()[static_cast<std::size_t>(i)]; }
    // Columns from the threshold point to the plot's right edge.
    int run() const { return p(2).x() - p(1).x(); }
    void drag(int point, std::initializer_list<QPoint> to) {
        press_at(graph, p(point));
        QPoint last = p(point);
        for (QPoint q : to)
            move_to(graph, last = q);
        release_at(graph, last);
    }

    std::unique_ptr<PressCatcher> parent;
    CompGraph* graph = nullptr;
    std::vector<std::pair<int, double>> log;
};

TEST_F(CompGraphTest, DraggingTheThresholdReportsEachChangeOnce) {
    const DynLayout& l = graph->plot_layout();
    const QPoint start = p(1);
    drag(1, {{l.x0, start.y()}, {l.x0, start.y() + 40}, {l.x0 - 30, start.y()}, {l.x0 + l.w, 0}});
    // To the plot's left edge (then only up and down, and further left: no
    // change), then to its right edge.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], std::make_pair(static_cast<int>(COMP_POINT_THRESHOLD), -80.0));
    EXPECT_EQ(log[1], std::make_pair(static_cast<int>(COMP_POINT_THRESHOLD), 0.0));
    EXPECT_EQ(comp_graph_get_ratio(graph), 2) << "the ratio stays";
    EXPECT_EQ(p(1).x(), l.x0 + l.w) << "the point follows";
    EXPECT_EQ(graph->dragged_point(), COMP_POINT_NONE) << "released";
    EXPECT_EQ(parent->presses, 0) << "the press was the graph's";
}

TEST_F(CompGraphTest, DraggingTheRatioPoint) {
    comp_graph_set_threshold(graph, -5); // close to the right edge: a short run
    const QPoint p1 = p(1);
    ASSERT_GT(run(), 2);
    ASSERT_LE(run(), DYN_RATIO_MAX);
    // Onto the threshold row, and below it: held one row above P1, so the
    // ratio is the run itself and the point sits one row above P1.
    drag(2, {{p(2).x(), p1.y()}, {p(2).x(), p1.y() + 30}});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].first, COMP_POINT_RATIO);
    EXPECT_DOUBLE_EQ(log[0].second, run());
    EXPECT_EQ(p(2).y(), p1.y() - 1);

    // Back to -20 dB: a run of more than 40 columns, so one row of rise is
    // almost flat, infinite.
    comp_graph_set_threshold(graph, -20);
    ASSERT_GT(run(), DYN_RATIO_MAX);
    log.clear();
    drag(2, {{p(2).x(), p(1).y() - 1}});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(comp_graph_get_ratio(graph), DYN_RATIO_INFINITE);
    EXPECT_EQ(comp_graph_get_threshold(graph), -20) << "the threshold stays";
}

TEST_F(CompGraphTest, ARatioBelowOneBecomesOne) {
    make(TALL_LEVELS);
    // Rise a quarter more than the run: 0.8.
    const int rise = static_cast<int>(std::lround(run() / 0.8));
    ASSERT_GT(p(1).y() - rise, graph->plot_layout().y0) << "reachable inside the plot";
    drag(2, {{p(2).x(), p(1).y() - rise}});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_DOUBLE_EQ(comp_graph_get_ratio(graph), 1.0);
}

TEST_F(CompGraphTest, PressesItDoesNotTakeGoToTheParent) {
    const struct {
        const char* what;
        void (*prepare)(CompGraph*);
    } cases[] = {
        {"not clickable (a preview)", [](CompGraph* g) { comp_graph_set_clickable(g, false); }},
        {"off", [](CompGraph* g) { comp_graph_set_enabled(g, false); }},
        {"compact", [](CompGraph* g) { comp_graph_set_compact(g, true); }},
        {"missing the points", [](CompGraph*) {}},
    };
    for (const auto& c : cases) {
        make(dyn_comp_editor_table());
        c.prepare(graph);
        const bool on_point = std::string(c.what) != "missing the points";
        const QPoint at = on_point ? p(1) : (p(0) + p(1)) / 2;
        press_at(graph, at);
        move_to(graph, at + QPoint(-40, 0));
        release_at(graph, at + QPoint(-40, 0));
        EXPECT_EQ(parent->presses, 1) << c.what;
        EXPECT_TRUE(log.empty()) << c.what;
        log.clear();
    }
}

TEST_F(CompGraphTest, TurningOffEndsADrag) {
    press_at(graph, p(1));
    ASSERT_EQ(graph->dragged_point(), COMP_POINT_THRESHOLD);
    comp_graph_set_enabled(graph, false);
    move_to(graph, p(0));
    EXPECT_EQ(graph->dragged_point(), COMP_POINT_NONE);
    EXPECT_TRUE(log.empty());
    release_at(graph, p(0));
}

// --- setters ---

TEST(GateGraphValues, SettersMoveThePointsAndGettersRound) {
    std::unique_ptr<GateGraph> g(gate_graph_create(nullptr));
    g->resize(320, 240);
    g->show();
    const QPoint p1 = g->points()[1];
    gate_graph_set_threshold(g.get(), -20);
    EXPECT_LT(g->points()[1].y(), p1.y()) << "a higher threshold, higher up";
    gate_graph_set_attack(g.get(), 80.6);
    gate_graph_set_hold(g.get(), 2299.5);
    gate_graph_set_decay(g.get(), std::nan(""));
    EXPECT_EQ(gate_graph_get_attack(g.get()), 81);
    EXPECT_EQ(gate_graph_get_hold(g.get()), 2300);
    EXPECT_EQ(gate_graph_get_decay(g.get()), 1500) << "not a number: ignored";
    EXPECT_FLOAT_EQ(gate_graph_get_threshold(g.get()), -20.f);
}

// --- pictures ---

std::vector<QPoint> points_of(const DynGraph* g) {
    return {g->points().begin(), g->points().end()};
}

// Pixels inside the circle of radius r around c that are near the colour.
int pixels_near(const QImage& img, QPoint c, int r, const QColor& colour) {
    int n = 0;
    for (int y = c.y() - r; y <= c.y() + r; ++y)
        for (int x = c.x() - r; x <= c.x() + r; ++x)
            if ((x - c.x()) * (x - c.x()) + (y - c.y()) * (y - c.y()) < r * r &&
                colour_near(img.pixelColor(x, y), colour, 2))
                ++n;
    return n;
}

TEST(GateGraphPicture, OnInColourOffInGreyWithAFainterFill) {
    const struct {
        bool on;
        std::uint16_t fill, circle;
        double opacity;
    } cases[] = {
        {true, dyn_color::GATE_CURVE, dyn_color::MAIN_ORANGE, 153 / 255.0},
        {false, dyn_color::MAIN_GREY, dyn_color::MAIN_GREY, 76 / 255.0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<GateGraph> g(gate_graph_create(nullptr, TIME_ENDS, 2, LEVEL_ENDS, 2));
        g->resize(380, 360);
        gate_graph_set_enabled(g.get(), c.on);
        g->show();
        const QImage img = g->grab().toImage();
        const std::vector<QPoint> p = points_of(g.get());
        ASSERT_EQ(p.size(), 4u);
        const int bottom = g->plot_layout().y0 + g->plot_layout().h;
        // Half way down under the hold: the fill over the black background.
        const QPoint under((p[1].x() + p[2].x()) / 2, (p[1].y() + bottom) / 2);
        EXPECT_TRUE(colour_near(img.pixelColor(under), colour_between(0, c.fill, c.opacity), 2))
            << c.on;
        EXPECT_TRUE(colour_near(img.pixelColor(under.x(), p[1].y() - 10), Qt::black))
            << "nothing above the curve " << c.on;
        // The outline only while on: the middle of the hold.
        EXPECT_EQ(colour_near(img.pixelColor(under.x(), p[1].y()), rgb565(c.fill), 2), c.on);
        // Circles on P1 and P2 (their letters cover some of them).
        const int r = g->plot_layout().label_h / 2;
        for (int i : {1, 2}) {
            EXPECT_GT(pixels_near(img, p[static_cast<std::size_t>(i)], r, rgb565(c.circle)), r * r)
                << c.on << " P" << i;
            EXPECT_EQ(pixels_near(img, p[static_cast<std::size_t>(i)], r,
                                  rgb565(dyn_color::MAIN_ORANGE)) > 0,
                      c.on)
                << c.on << " P" << i;
        }
    }
}

TEST(GateGraphPicture, CompactHasNoLabelsAndNoCircles) {
    std::unique_ptr<GateGraph> g(gate_graph_create(nullptr));
    g->resize(200, 120);
    gate_graph_set_compact(g.get(), true);
    gate_graph_set_radius(g.get(), 0); // no corners of the parent's colour
    g->show();
    const QImage img = g->grab().toImage();
    EXPECT_EQ(g->plot_layout().label_h, 0);
    EXPECT_TRUE(pixels_where(img, img.rect(),
                             [](const QColor& c) { return c.red() > 200 && c.blue() > 200; })
                    .isEmpty())
        << "no white text";
    EXPECT_TRUE(pixels_where(img, img.rect(), [](const QColor& c) {
                    return colour_near(c, rgb565(dyn_color::MAIN_ORANGE), 2);
                }).isEmpty());
}

TEST(DynGraphPicture, WithoutAPlotOnlyTheBackgroundIsDrawn) {
    // Corner radius 0: every pixel of the widget is background.
    const auto all_black = [](QWidget* w) {
        const QImage img = w->grab().toImage();
        return pixels_where(img, img.rect(), [](const QColor& c) { return c != Qt::black; })
            .isEmpty();
    };
    const struct {
        const char* what;
        QSize size;
        const DynAxisEntry* table;
        int count;
    } cases[] = {
        {"squeezed to 10 x 10", {10, 10}, nullptr, 0},
        {"a one-entry axis", {360, 360}, ONE_ENTRY, 1},
        {"equal ends", {360, 360}, SAME_ENDS, 2},
    };
    for (const auto& c : cases) {
        std::unique_ptr<GateGraph> gate(gate_graph_create(nullptr, c.table, c.count));
        gate_graph_set_radius(gate.get(), 0);
        gate->resize(c.size);
        gate->show();
        EXPECT_TRUE(gate->points().empty()) << c.what;
        EXPECT_TRUE(all_black(gate.get())) << c.what;

        std::unique_ptr<CompGraph> comp(comp_graph_create(nullptr, nullptr, 0, c.table, c.count));
        comp_graph_set_radius(comp.get(), 0);
        comp->resize(c.size);
        comp->show();
        EXPECT_TRUE(comp->points().empty()) << c.what;
        EXPECT_TRUE(all_black(comp.get())) << c.what;
        // Presses anywhere find nothing to drag.
        std::vector<std::pair<int, double>> log;
        comp_graph_set_change_cb(comp.get(), log_change, &log);
        for (int y = 0; y < c.size.height(); y += 5) {
            press_at(comp.get(), {c.size.width() / 2, y});
            move_to(comp.get(), {0, 0});
            release_at(comp.get(), {0, 0});
        }
        EXPECT_TRUE(log.empty()) << c.what;
        EXPECT_EQ(comp->dragged_point(), COMP_POINT_NONE) << c.what;
    }
}

} // namespace
