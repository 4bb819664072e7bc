#include "core/eq/eq_pass.h"
#include "core/params/value_kind.h"
#include "picture.h"
#include "screenshot.h"
#include "ui/eq/eq_graph.h"
#include "ui/eq/eq_graph_tooltip.h"
#include "ui/eq/eq_raster.h"
#include "ui/toolkit/colors.h"
#include "widget_events.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// What the drag callback saw.
struct DragLog {
    int calls = 0;
    EqPoint* point = nullptr;
    double freq = 0, gain = 0;
};

void log_drag(EqGraph*, EqPoint* p, void* user) {
    auto* log = static_cast<DragLog*>(user);
    ++log->calls;
    log->point = p;
    log->freq = eq_point_freq(p);
    log->gain = eq_point_gain(p);
}

// A large graph as the PEQ page has it: both filters, four flat bands.
class EqGraphTest : public ::testing::Test {
  protected:
    void SetUp() override {
        graph = eq_graph_create(nullptr);
        graph->resize(760, 340);
        eq_graph_set_curve_color(graph, 0x24BE);
        eq_graph_set_outline(graph, false);
        eq_graph_set_fill_opa(graph, 153);
        ASSERT_TRUE(eq_graph_add_high_pass(graph, 23, 8));
        ASSERT_TRUE(eq_graph_add_low_pass(graph, 16000, 9));
        eq_graph_add_bands(graph, 4);
        for (int i = 0; i < 4; ++i)
            eq_point_set_gain(eq_graph_band(graph, i), 0);
        eq_graph_set_change_cb(graph, log_drag, &log);
        graph->show();
        graph->recompute_now();
    }
    void TearDown() override { delete graph; }

    const EqLayout& layout() const { return graph->plot_layout(); }
    QPoint centre_of(const EqPoint* p) const {
        return eq_layout_point_centre(layout(), p->freq, p->kind == EQ_POINT_BAND ? p->gain : 0);
    }
    // Presses on the point, drags to each position in turn, releases.
    void drag(const EqPoint* p, std::initializer_list<QPoint> to) {
        press_at(graph, centre_of(p));
        QPoint last = centre_of(p);
        for (QPoint q : to)
            move_to(graph, last = q);
        release_at(graph, last);
    }
    int column_of(double freq) const { return eq_layout_freq_column(layout(), freq); }

    EqGraph* graph = nullptr;
    DragLog log;
};

TEST_F(EqGraphTest, CreatesBandsAndFiltersAsTheEditorsExpect) {
    ASSERT_EQ(eq_graph_band_count(graph), 4);
    const double freqs[] = {50, 223.6, 1000, 4472.1};
    for (int i = 0; i < 4; ++i) {
        const EqPoint* b = eq_graph_band(graph, i);
        EXPECT_NEAR(b->freq, freqs[i], 0.1) << i;
        EXPECT_EQ(b->q, 1);
        EXPECT_EQ(b->id, i + 1);
        EXPECT_EQ(b->shape, EQ_SHAPE_PEAKING);
    }
    EXPECT_EQ(eq_graph_band(graph, 4), nullptr);
    EXPECT_EQ(eq_graph_band(graph, -1), nullptr);

    // A second filter of a kind is refused and the first one kept.
    EqPoint* hp = eq_graph_high_pass(graph);
    EXPECT_FALSE(eq_graph_add_high_pass(graph, 100, 12));
    EXPECT_FALSE(eq_graph_add_low_pass(graph, 100, 13));
    EXPECT_EQ(eq_graph_high_pass(graph), hp);
    EXPECT_EQ(hp->freq, 23);
    EXPECT_EQ(hp->code, 8);

    // Resetting renumbers nothing: band ids keep counting.
    eq_graph_reset_bands(graph, 7);
    ASSERT_EQ(eq_graph_band_count(graph), 7);
    EXPECT_EQ(eq_graph_band(graph, 0)->id, 5);
    EXPECT_EQ(eq_graph_band(graph, 6)->id, 11);
    for (int i = 0; i < 7; ++i) {
        const double g = eq_graph_band(graph, i)->gain;
        EXPECT_TRUE(g >= -12 && g <= 12 && std::abs(g * 10 - std::round(g * 10)) < 1e-9) << g;
    }
}

TEST_F(EqGraphTest, DraggingABandReportsFrequencyAndGainAndStaysInRange) {
    EqPoint* band = eq_graph_band(graph, 2); // 1 kHz, 0 dB
    const EqLayout& l = layout();
    const ValueTable freqs = value_table(21), gains = value_table(22);
    // The pointer on a frequency line picks the grid column after it: a
    // frequency at most one column's step (a factor 24000/14 ^ 1/n) above.
    const struct {
        const char* what;
        QPoint to;
        double freq_min, freq_max, gain;
    } cases[] = {
        {"onto the 1K line, a quarter up",
         {l.x0 + column_of(1000), l.y0 + l.h - l.h / 4},
         1000.01,
         1011,
         -6},
        {"onto the 100 Hz line, at the top", {l.x0 + column_of(100), l.y0}, 100.001, 101.1, 12},
        {"top right corner", {l.x0 + l.n - 1, l.y0}, 20000, 20000, 12},
        {"past the right and top edges", {l.x0 + l.n + 80, l.y0 - 50}, 20000, 20000, 12},
        {"past the left and bottom edges", {-30, l.y0 + l.h + 60}, 19.7f, 19.7f, -12},
        {"bottom left corner", {l.x0, l.y0 + l.h}, 19.7f, 19.7f, -12},
    };
    for (const auto& c : cases) {
        log = {};
        eq_point_set_freq(band, 1000);
        eq_point_set_gain(band, 0);
        drag(band, {c.to});
        ASSERT_EQ(log.calls, 1) << c.what;
        EXPECT_EQ(log.point, band) << c.what;
        EXPECT_GE(log.freq, c.freq_min) << c.what;
        EXPECT_LE(log.freq, c.freq_max) << c.what;
        EXPECT_NEAR(log.gain, c.gain, 0.1) << c.what;
        EXPECT_GE(log.freq, freqs.values[0]) << c.what;
        EXPECT_LE(log.freq, freqs.values[freqs.count - 1]) << c.what;
        EXPECT_GE(log.gain, gains.values[0]) << c.what;
        EXPECT_LE(log.gain, gains.values[gains.count - 1]) << c.what;
        EXPECT_FALSE(graph->dragging()) << c.what;
    }
}

TEST_F(EqGraphTest, FiltersDragAlongTheZeroLineToTheirOffPositions) {
    const EqLayout& l = layout();
    struct {
        const char* what;
        EqPoint* point;
        QPoint to;
        double freq;
        bool off;
    } cases[] = {
        {"high-pass to the far left", eq_graph_high_pass(graph), {-40, 5}, 19.6f, true},
        {"high-pass to the far right", eq_graph_high_pass(graph), {900, 5}, 20000, false},
        {"low-pass to the far right", eq_graph_low_pass(graph), {900, l.y0 + l.h}, 20001, true},
        {"low-pass to the far left", eq_graph_low_pass(graph), {-40, 0}, 19.7f, false},
    };
    for (auto& c : cases) {
        log = {};
        drag(c.point, {c.to});
        ASSERT_EQ(log.calls, 1) << c.what;
        EXPECT_EQ(log.freq, c.freq) << c.what;
        EXPECT_EQ(log.gain, 0) << c.what;
        const PassRow row = c.point->kind == EQ_POINT_HIGH_PASS ? PASS_ROW_HIGH : PASS_ROW_LOW;
        EXPECT_EQ(pass_filter_is_off(row, c.freq), c.off) << c.what;
        // Put it back where the next case expects it.
        eq_point_set_freq(c.point, c.point->kind == EQ_POINT_HIGH_PASS ? 23 : 16000);
    }
    // Off means flat: a high-pass at its off position leaves the low end alone.
    eq_point_set_freq(eq_graph_high_pass(graph), 19.6f);
    graph->recompute_now();
    EXPECT_EQ(graph->sum_heights()[0], l.zero_row);
}

TEST_F(EqGraphTest, CallbackRunsOnlyForMovesThatChangeThePoint) {
    EqPoint* band = eq_graph_band(graph, 1);
    const QPoint c = centre_of(band);
    press_at(graph, c);
    ASSERT_EQ(graph->selected(), band);
    EXPECT_EQ(log.calls, 0) << "a press alone changes nothing";
    move_to(graph, c + QPoint(10, 0));
    move_to(graph, c + QPoint(10, 0));
    EXPECT_EQ(log.calls, 1) << "the same position again";
    move_to(graph, c + QPoint(10, -8));
    EXPECT_EQ(log.calls, 2) << "a gain change alone";
    release_at(graph, c + QPoint(10, -8));
    move_to(graph, c + QPoint(40, 0));
    EXPECT_EQ(log.calls, 2) << "moves after the release";
    EXPECT_EQ(graph->selected(), nullptr);
}

TEST_F(EqGraphTest, PressesPickTheFirstPointInOrderAndMissesSelectNothing) {
    EqPoint* hp = eq_graph_high_pass(graph);
    EqPoint* band = eq_graph_band(graph, 0);
    eq_point_set_freq(band, hp->freq);
    eq_point_set_gain(band, 0);
    const int half = layout().label_h;
    const QPoint c = centre_of(hp);
    const struct {
        const char* what;
        QPoint at;
        EqPoint* selected;
    } cases[] = {
        {"a band over the high-pass", c, hp},
        {"inside the hit box", c + QPoint(half, -half + 1), hp},
        {"the hit box's rounded corner", c + QPoint(half, half), nullptr},
        {"just outside", c + QPoint(half + 1, 0), nullptr},
        {"empty plot", centre_of(eq_graph_band(graph, 2)) + QPoint(0, 3 * half), nullptr},
    };
    for (const auto& k : cases) {
        press_at(graph, k.at);
        EXPECT_EQ(graph->selected(), k.selected) << k.what;
        EXPECT_EQ(graph->dragging(), k.selected != nullptr) << k.what;
        release_at(graph, k.at);
    }
}

TEST_F(EqGraphTest, SettersIgnoreChangesBelowAHundredth) {
    EqPoint* band = eq_graph_band(graph, 0);
    eq_point_set_gain(band, 3.001);
    graph->recompute_now();
    const struct {
        bool (*set)(EqPoint*, double);
        double value;
        bool changed;
    } cases[] = {
        {eq_point_set_gain, 3.004, false},    {eq_point_set_gain, 3.006, true},
        {eq_point_set_gain, 3.0051, false},   {eq_point_set_freq, 50.004, false},
        {eq_point_set_freq, 50.02, true},     {eq_point_set_q, 1.0049, false},
        {eq_point_set_q, 1.5, true},          {eq_point_set_gain, NAN, false},
        {eq_point_set_freq, INFINITY, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.set(band, c.value), c.changed) << c.value;
        EXPECT_EQ(band->dirty, c.changed) << c.value;
        graph->recompute_now();
    }
    EqPoint* hp = eq_graph_high_pass(graph);
    EXPECT_FALSE(eq_point_set_code(hp, 8));
    EXPECT_TRUE(eq_point_set_code(hp, 12));
}

TEST_F(EqGraphTest, ABurstOfChangesCostsOneRecomputationAndPaintingNone) {
    const int before = graph->recompute_count();
    for (int i = 0; i < 10; ++i)
        eq_point_set_gain(eq_graph_band(graph, i % 4), i - 5);
    EXPECT_TRUE(graph->recompute_pending());
    EXPECT_EQ(graph->recompute_count(), before) << "setters never compute";
    // The timer fires once for the whole burst, however slow the machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !graph->recompute_pending(); }, 5000));
    QTest::qWait(EQ_RECOMPUTE_MS);
    EXPECT_EQ(graph->recompute_count(), before + 1);
    for (int i = 0; i < 3; ++i)
        graph->repaint();
    graph->grab();
    EXPECT_EQ(graph->recompute_count(), before + 1);
}

TEST_F(EqGraphTest, ElementChangesUpdateTheCurve) {
    const EqLayout& l = layout();
    const int k = column_of(1000);
    const auto height_at = [&](int col) {
        return graph->sum_heights()[static_cast<std::size_t>(col)];
    };
    // -12 dB at the plot's bottom, +12 dB at its top.
    const auto db_height = [&](double db) { return std::lround((db + 12) * l.h / 24); };
    ASSERT_NEAR(height_at(k), l.zero_row, 1) << "flat bands, filters far away";

    EqPoint* band = eq_graph_band(graph, 2); // at 1 kHz
    eq_point_set_gain(band, 12);
    EXPECT_NEAR(height_at(k), l.zero_row, 1) << "not before the recomputation";
    graph->recompute_now();
    EXPECT_NEAR(height_at(k), db_height(12), 1);
    const int wide = height_at(k + 30);
    eq_point_set_q(band, 8);
    graph->recompute_now();
    EXPECT_LT(height_at(k + 30), wide - 10) << "a narrow band falls off sooner";
    eq_point_set_q(band, 1);
    eq_point_set_gain(band, 0);

    // A Linkwitz-Riley 12 dB high-pass at 1 kHz: two first-order sections
    // of -3.01 dB each at the corner.
    EqPoint* hp = eq_graph_high_pass(graph);
    eq_point_set_freq(hp, 1000);
    eq_point_set_code(hp, 12);
    graph->recompute_now();
    EXPECT_NEAR(height_at(k), db_height(-6.02), 2);
    EXPECT_LT(height_at(column_of(100)), 0) << "far below the plot under the corner";
    eq_point_set_code(hp, 64); // a flat code
    graph->recompute_now();
    EXPECT_NEAR(height_at(k), l.zero_row, 1);

    // The summed curve is what the frame shows: the fill reaches from the
    // curve to the 0 dB row in the curve colour, nothing above it. (The
    // column is clear of grid lines and points.)
    eq_point_set_gain(band, 6);
    graph->recompute_now();
    const QImage img = graph->grab().toImage();
    const int col = k + 2 * l.label_h, bottom = l.y0 + l.h;
    ASSERT_GT(height_at(col), l.zero_row + 20);
    EXPECT_GT(img.pixelColor(l.x0 + col, bottom - (height_at(col) + l.zero_row) / 2).blue(), 100);
    EXPECT_GT(img.pixelColor(l.x0 + col, bottom - l.zero_row).blue(), 100);
    EXPECT_LT(img.pixelColor(l.x0 + col, bottom - height_at(col) - 3).blue(), 100);
}

TEST_F(EqGraphTest, AHiddenGraphComputesNothingUntilShown) {
    graph->hide();
    const int before = graph->recompute_count();
    eq_point_set_gain(eq_graph_band(graph, 0), 6);
    graph->resize(700, 300);
    QTest::qWait(EQ_RECOMPUTE_MS + 60);
    EXPECT_EQ(graph->recompute_count(), before);
    graph->show();
    EXPECT_EQ(graph->recompute_count(), before + 1);
    EXPECT_EQ(graph->sum_heights().size(), static_cast<std::size_t>(layout().n));
}

TEST_F(EqGraphTest, HidingOrCompactingEndsADrag) {
    press_at(graph, centre_of(eq_graph_band(graph, 1)));
    ASSERT_TRUE(graph->dragging());
    graph->hide();
    EXPECT_FALSE(graph->dragging());
    EXPECT_EQ(graph->selected(), nullptr);
    graph->show();
    press_at(graph, centre_of(eq_graph_band(graph, 1)));
    eq_graph_set_compact(graph, true);
    EXPECT_FALSE(graph->dragging());
}

TEST(EqGraphCompact, IgnoresThePointerAndLetsItThrough) {
    // The channel card under the graph: it must see the press.
    struct Card : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    } card;
    card.resize(320, 160);
    EqGraph* graph = eq_graph_create(&card);
    eq_graph_set_compact(graph, true);
    eq_graph_add_bands(graph, 4);
    DragLog log;
    eq_graph_set_change_cb(graph, log_drag, &log);
    card.show();
    EXPECT_EQ(graph->size(), QSize(304, 140));
    const EqLayout& l = graph->plot_layout();
    EXPECT_EQ(l.x0, 2);
    EXPECT_EQ(l.y0, 2);
    EXPECT_EQ(l.n, 300);
    EXPECT_EQ(l.h, 136);
    EXPECT_EQ(l.zero_row, 68);

    const EqPoint* b = eq_graph_band(graph, 2);
    const QPoint at = eq_layout_point_centre(l, b->freq, b->gain);
    press_at(graph, at);
    move_to(graph, at + QPoint(30, 20));
    release_at(graph, at + QPoint(30, 20));
    EXPECT_EQ(graph->selected(), nullptr);
    EXPECT_FALSE(graph->dragging());
    EXPECT_EQ(log.calls, 0);
    EXPECT_EQ(card.presses, 1);
}

TEST(EqGraphCompact, ShowsOnlyTheZeroLineAndTheCurve) {
    EqGraph* graph = eq_graph_create(nullptr);
    eq_graph_set_compact(graph, true);
    eq_graph_add_high_pass(graph, 23, 8);
    eq_graph_add_low_pass(graph, 16000, 9);
    eq_graph_add_bands(graph, 4);
    const double gains[] = {4, -3, 6, -5};
    for (int i = 0; i < 4; ++i)
        eq_point_set_gain(eq_graph_band(graph, i), gains[i]);
    graph->show();
    const EqLayout& l = graph->plot_layout();
    QImage img = graph->grab().toImage();
    const int zero_y = l.y0 + l.h - l.zero_row;
    // At 14 Hz the high-pass pulls the curve below 0 dB: the fill covers
    // the zero line, which still shows through it.
    const QColor on_line = img.pixelColor(l.x0 + 1, zero_y);
    const QColor below = img.pixelColor(l.x0 + 1, zero_y + 1);
    EXPECT_NE(below, QColor(Qt::black));
    EXPECT_NE(on_line, below);
    // No grid: the column of the 1 kHz line is black above the curve.
    const int col = l.x0 + eq_layout_freq_column(l, 1000);
    EXPECT_EQ(img.pixelColor(col, l.y0 + 3), QColor(Qt::black));
    // No labels and no points: nothing white anywhere.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_NE(img.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    save_screenshot(graph, QStringLiteral("eq_graph_compact"));

    eq_graph_set_plain_grid(graph, true);
    eq_graph_set_curve_color(graph, eq_color::MAIN_BLUE);
    eq_graph_set_outline(graph, false);
    eq_graph_set_fill_opa(graph, 127);
    img = graph->grab().toImage();
    EXPECT_EQ(img.pixelColor(col, l.y0 + 3), rgb565(0x4A49)) << "solid grid line";
    EXPECT_EQ(img.pixelColor(col, l.y0 + 7), rgb565(0x4A49));
    save_screenshot(graph, QStringLiteral("eq_graph_compact_plain"));

    // On a channel card: the card's colour behind the curve.
    graph->set_background(0x1082, 4);
    img = graph->grab().toImage();
    EXPECT_EQ(img.pixelColor(col + 2, l.y0 + 3), rgb565(0x1082));
    delete graph;
}

TEST_F(EqGraphTest, DrawsGridLabelsPointsAndTheTooltip) {
    const EqLayout& l = layout();
    // Room for "888" in the graph's font left of the plot, 4 pixels from
    // it, inside the padding of 2; half a label's height above it.
    const QFontMetrics fm(graph->font());
    EXPECT_EQ(l.label_w, fm.horizontalAdvance(QStringLiteral("888")));
    EXPECT_EQ(l.label_h, fm.height());
    EXPECT_EQ(l.x0, 2 + l.label_w + 4);
    EXPECT_EQ(l.y0, 2 + l.label_h / 2);
    QImage img = graph->grab().toImage();
    // Outer lines are solid, inner ones dashed 4 on, 5 off from the top.
    const QColor outer = rgb565(0x738E), inner = rgb565(0x4A49);
    EXPECT_EQ(img.pixelColor(l.x0 - 1, l.y0 + 7), outer);
    EXPECT_EQ(img.pixelColor(l.x0 + l.n, l.y0 + 7), outer);
    const int x1k = l.x0 + column_of(1000);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(img.pixelColor(x1k, l.y0 + i), i < 4 ? inner : QColor(Qt::black)) << i;
    // The points: the high-pass in red on the 0 dB row, band 3 in pink.
    const QPoint hp = centre_of(eq_graph_high_pass(graph));
    const QPoint below_name(0, l.label_h / 2 - 2);
    EXPECT_EQ(img.pixelColor(hp + below_name), rgb565(0xF800));
    const QPoint b3 = centre_of(eq_graph_band(graph, 2));
    EXPECT_GT(img.pixelColor(b3 + below_name).red(), 150);

    // Dragging a band near the right edge puts the tooltip on its left.
    EqPoint* band = eq_graph_band(graph, 3);
    const QPoint at(l.x0 + l.n - 20, l.y0 + l.h / 3);
    press_at(graph, centre_of(band));
    move_to(graph, at);
    graph->recompute_now();
    img = graph->grab().toImage();
    const QPoint c = centre_of(band);
    const QColor sel = img.pixelColor(c + below_name);
    EXPECT_TRUE(sel.green() > 140 && sel.green() > sel.red() + 50) << "selected: green";
    const int r = l.label_h / 2;
    const QRect box =
        eq_tooltip_rect({c.x() - r, c.y() - r, 2 * r, 2 * r}, l.label_h, eq_layout_plot(l));
    EXPECT_LT(box.right(), c.x());
    save_screenshot(graph, QStringLiteral("eq_graph_large_drag"));
    release_at(graph, at);

    eq_graph_set_rta(graph, true);
    std::int32_t levels[EQ_RTA_BANDS];
    for (int i = 0; i < EQ_RTA_BANDS; ++i)
        levels[i] = 20 + (i * 37) % 60;
    eq_graph_set_rta_levels(graph, levels, 31);
    save_screenshot(graph, QStringLiteral("eq_graph_large_rta"));
}

TEST(EqGraphTooltip, TextShowsFrequencyGainAndWidth) {
    EqPoint p{};
    const struct {
        EqPointKind kind;
        double freq, gain, q;
        const char* text;
    } cases[] = {
        // Filters read "OFF" below 20 Hz, however close to it.
        {EQ_POINT_HIGH_PASS, 19.6f, 0, 0, "OFF"},
        {EQ_POINT_HIGH_PASS, 19.7f, 0, 0, "OFF"},
        {EQ_POINT_HIGH_PASS, 20, 0, 0, "F:20.0"},
        // The low-pass dragged fully right is off, and reads its frequency.
        {EQ_POINT_LOW_PASS, 20001, 0, 0, "F:20.0k"},
        {EQ_POINT_LOW_PASS, 20000, 0, 0, "F:20.0k"},
        {EQ_POINT_LOW_PASS, 19.7f, 0, 0, "OFF"},
        {EQ_POINT_HIGH_PASS, 45.46, 0, 0, "F:45.5"},
        {EQ_POINT_BAND, 19.7f, -3.25, 0.6, "F:19.7\nG:-3.2\nQ:0.6"},
        {EQ_POINT_BAND, 439.6, 3.2, 1.5, "F:440\nG:3.2\nQ:1.5"},
        {EQ_POINT_BAND, 1234, 12, 28.076, "F:1.2k\nG:12.0\nQ:28"},
        {EQ_POINT_BAND, 12500, 0, 1, "F:12.5k\nG:0.0\nQ:1"},
    };
    char text[EQ_TOOLTIP_TEXT_MAX];
    for (const auto& c : cases) {
        p.kind = c.kind;
        p.freq = c.freq;
        p.gain = c.gain;
        p.q = c.q;
        eq_tooltip_text(p, text);
        EXPECT_STREQ(text, c.text) << c.freq;
    }
}

TEST(EqGraphTooltip, BoxStaysBesideThePointInsideThePlot) {
    const QRect plot(40, 10, 600, 300);
    const int lh = 16;
    const struct {
        const char* what;
        QRect circle;
        QRect box;
    } cases[] = {
        {"room on the right and below", {100, 100, 16, 16}, {124, 108, 64, 48}},
        {"right edge", {600, 100, 16, 16}, {526, 108, 64, 48}},
        {"bottom edge", {100, 280, 16, 16}, {124, 239, 64, 48}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eq_tooltip_rect(c.circle, lh, plot), c.box) << c.what;
}

TEST(EqGraphLayout, AxesAndAnalyserBars) {
    // 760 x 340 with "888" 30 x 17 and padding 2: x0 = 30 + 4 + 2,
    // y0 = 2 + 17 / 2, n = 760 - 17 / 2 - 2 - x0, h = 340 - y0 - 17 - 2.
    const EqLayout l = eq_layout_compute({760, 340}, {}, {30, 17}, false, -12, 12);
    EXPECT_EQ(l.x0, 36);
    EXPECT_EQ(l.y0, 10);
    EXPECT_EQ(l.n, 714);
    EXPECT_EQ(l.h, 311);
    EXPECT_EQ(l.zero_row, 156) << "155.5 rounds up";

    // Line i at trunc(n (ln f_i - ln 14) / (ln 24000 - ln 14)) and
    // trunc(h (g_i + 12) / 24); the end lines one pixel outside the plot.
    std::vector<EqAxisEntry> f(eq_default_freq_table().begin(), eq_default_freq_table().end());
    std::vector<EqAxisEntry> g(eq_default_gain_table().begin(), eq_default_gain_table().end());
    eq_layout_axes(l, f, g);
    const int freq_lines[] = {-1,  34,  73,  100, 122, 139, 154, 167, 178, 188,
                              254, 293, 321, 342, 360, 375, 387, 399, 409, 475,
                              514, 542, 563, 581, 595, 608, 619, 630, 696, 714};
    ASSERT_EQ(f.size(), std::size(freq_lines));
    for (std::size_t i = 0; i < f.size(); ++i)
        EXPECT_EQ(f[i].position, freq_lines[i]) << f[i].value << " Hz";
    const int gain_lines[] = {-1, 38, 77, 116, 155, 194, 233, 272, 311};
    ASSERT_EQ(g.size(), std::size(gain_lines));
    for (std::size_t i = 0; i < g.size(); ++i)
        EXPECT_EQ(g[i].position, gain_lines[i]) << g[i].value << " dB";

    // Bar j from half way to the band below (the first as wide on both
    // sides of its centre) to half way to the one above, 4 columns apart;
    // the last ends at the plot's last column.
    QRect bars[EQ_RTA_BANDS];
    eq_layout_rta_bars(l, bars);
    const struct {
        int j, left, right;
    } spans[] = {{0, 60, 79}, {1, 84, 102}, {17, 438, 455}, {30, 725, 743}, {31, 748, 748}};
    for (const auto& s : spans) {
        EXPECT_EQ(bars[s.j].left(), s.left) << s.j;
        EXPECT_EQ(bars[s.j].right(), s.right) << s.j;
    }
    for (int j = 0; j + 1 < EQ_RTA_BANDS; ++j)
        EXPECT_EQ(bars[j + 1].left() - bars[j].right(), 5) << j; // 4 free columns
    EXPECT_EQ(bars[0].top(), 10);
    EXPECT_EQ(bars[0].bottom(), 10 + 311 - 1);

    // A widget too small for a plot has none.
    const EqLayout tiny = eq_layout_compute({20, 12}, {}, {30, 17}, false, -12, 12);
    EXPECT_FALSE(eq_layout_has_plot(tiny));
}

TEST_F(EqGraphTest, AnalyserBarsRiseAtOnceAndFallSlowly) {
    eq_graph_set_rta(graph, true);
    const struct {
        std::int32_t in;
        std::int32_t stored;
    } steps[] = {{80, 80},   {0, 70},  {0, 60},  {100, 100},
                 {150, 100}, {-5, 90}, {-5, 80}, {100, 100}};
    for (const auto& s : steps) {
        std::int32_t levels[EQ_RTA_BANDS] = {};
        levels[3] = s.in;
        eq_graph_set_rta_levels(graph, levels, EQ_RTA_BANDS);
        EXPECT_EQ(graph->rta_levels()[3], s.stored) << s.in;
    }
    // A bar at full height is the bar colour at opacity 76 over black.
    const QRect bar = graph->rta_bars()[3];
    const QImage img = graph->grab().toImage();
    const QColor c = img.pixelColor(bar.left() + 1, layout().y0 + 1);
    EXPECT_EQ(c, QColor(0, 0x82 * 10 / 32, 0xFF * 10 / 32)) << "0x041F blended with a = 10";
    eq_graph_set_rta_color(graph, 0xF800);
    const QColor red = graph->grab().toImage().pixelColor(bar.left() + 1, layout().y0 + 1);
    EXPECT_EQ(red, QColor(0xFF * 10 / 32, 0, 0)) << "a colour of the owner's";
    eq_graph_set_rta(graph, false);
    EXPECT_EQ(graph->rta_levels()[3], 0);
}

// The rasteriser on a frame small enough to check every pixel.
TEST(EqRaster, OutlineSplitsStepsBetweenColumnsAndFillBlends) {
    QImage frame(6, 12, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    const std::int32_t v[] = {2, 2, 8, 7, 1, 1};
    // bottom = 11: rows 9, 9, 3, 4, 10, 10; a jump of 6 rows from column 1
    // to 2 puts 3 rows in column 1 and 3 in column 2.
    eq_raster_curve(frame, frame.rect(), 0, 11, v, 0, {qRgb(255, 255, 255), 0, true, false});
    std::string rows[12];
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 6; ++x)
            rows[y] += frame.pixelColor(x, y) == QColor(Qt::white) ? '#' : '.';
    const char* want[12] = {"......", "......", "......", "..#...", "..##..", "..##..",
                            ".#.#..", ".#.#..", ".#..#.", "##..#.", "....##", "......"};
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(rows[y], want[y]) << "row " << y;

    frame.fill(Qt::black);
    const std::int32_t flat[] = {4, 4};
    eq_raster_curve(frame, QRect(0, 0, 6, 9), 0, 11, flat, 0,
                    {qRgb(255, 255, 255), 102, false, true});
    EXPECT_EQ(frame.pixelColor(0, 7), QColor(103, 103, 103)) << "255 x 13 / 32";
    EXPECT_EQ(frame.pixelColor(0, 8), QColor(103, 103, 103));
    EXPECT_EQ(frame.pixelColor(0, 9), QColor(Qt::black)) << "clipped";
    EXPECT_EQ(frame.pixelColor(2, 8), QColor(Qt::black)) << "no column 2";
}

TEST_F(EqGraphTest, ScreenshotOfTheLargeGraph) {
    // Four bands as an editor sets them, and a steep high-pass at 60 Hz.
    const double gains[] = {4.5, -3, 7.5, -6};
    const double qs[] = {1, 2, 0.7, 4};
    for (int i = 0; i < 4; ++i) {
        eq_point_set_gain(eq_graph_band(graph, i), gains[i]);
        eq_point_set_q(eq_graph_band(graph, i), qs[i]);
    }
    eq_point_set_freq(eq_graph_high_pass(graph), 60);
    eq_point_set_code(eq_graph_high_pass(graph), 20);
    graph->recompute_now();
    save_screenshot(graph, QStringLiteral("eq_graph_large"));
    const QImage img = graph->grab().toImage();
    const EqLayout& l = layout();
    // The gain axis: -12 dB on the plot's bottom row, +12 dB on its top.
    const auto at = [&](double freq, double db) {
        return QPoint(l.x0 + column_of(freq), l.y0 + l.h - std::lround((db + 12) * l.h / 24));
    };

    // Each point sits on its frequency and gain: the filters on the 0 dB
    // row in solid red and blue, the bands in translucent pink.
    const QPoint below_name(0, l.label_h / 2 - 2);
    EXPECT_TRUE(colour_near(img.pixelColor(at(60, 0) + below_name), rgb565(0xF800))) << "H";
    EXPECT_TRUE(colour_near(img.pixelColor(at(16000, 0) + below_name), rgb565(0x001F))) << "L";
    const double band_freqs[] = {50, 223.6, 1000, 4472.1};
    for (int i = 0; i < 4; ++i) {
        const QColor c = img.pixelColor(at(band_freqs[i], gains[i]) + below_name);
        EXPECT_TRUE(c.red() >= 140 && c.green() <= 120 && c.blue() >= 100)
            << i << c.name().toStdString();
    }

    // The summed curve is filled from the 0 dB row to the curve: 0x24BE at
    // opacity 153 over black. (Columns beside the grid lines, rows between
    // them.)
    const QColor fill(16, 85, 140), black(Qt::black);
    const struct {
        const char* what;
        double freq, db;
        QColor colour;
    } curve[] = {
        {"under the 7.5 dB peak at 1 kHz", 1000, 6.5, fill},
        {"above that peak", 1000, 8.5, black},
        {"20 Hz under the high-pass, far below the plot", 20, -10.5, fill},
        {"below 0 dB where the curve is above it", 500, -4.5, black},
        {"between the 4.47 kHz cut and 0 dB", 4472.1, -2, fill},
        {"under that cut", 4472.1, -7.5, black},
    };
    for (const auto& c : curve)
        EXPECT_TRUE(colour_near(img.pixelColor(at(c.freq, c.db) + QPoint(1, 0)), c.colour, 8))
            << c.what;

    // Gain labels, right-aligned left of the plot: "+12" on the top line,
    // "dB" wholly above the bottom one, every second line without one.
    const char* gain_labels[] = {"+12", "", "+6", "", "0", "", "-6", "", "dB"};
    for (int i = 0; i < 9; ++i) {
        const int line = i == 0 ? l.y0 - 1 : l.y0 + l.h * i / 8;
        const int top = i == 8 ? line - l.label_h : line - l.label_h / 2;
        const QRect ink = light_ink(img, QRect(0, top, l.x0 - 1, l.label_h));
        const QString text = QString::fromLatin1(gain_labels[i]);
        if (text.isEmpty()) {
            EXPECT_TRUE(ink.isEmpty()) << "line " << i;
            continue;
        }
        EXPECT_NEAR(ink.width(), text_ink_width(graph->font(), text), 1) << gain_labels[i];
        EXPECT_NEAR(ink.right(), 2 + l.label_w - 1, 3) << gain_labels[i];
    }
    // Frequency labels hang under the plot, centred on their lines.
    const struct {
        const char* text;
        int line;
    } freq_labels[] = {
        {"Hz", l.x0 - 1}, {"1K", l.x0 + column_of(1000)}, {"20K", l.x0 + column_of(20000)}};
    for (const auto& f : freq_labels) {
        const QRect ink = light_ink(img, QRect(f.line - 20, l.y0 + l.h, 41, l.label_h));
        EXPECT_NEAR(ink.width(), text_ink_width(graph->font(), QString::fromLatin1(f.text)), 1)
            << f.text;
        EXPECT_NEAR(ink.center().x(), f.line, 2) << f.text;
    }
}

} // namespace
