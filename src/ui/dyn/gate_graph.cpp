/*
 * Sits on DynGraph and gives the gate_graph_ functions their work. Creation picks the axis tables,
 * the setters pass each value through DynGraph's set_value into values_, and place_points turns
 * values_ and the current layout into the envelope's four corners. The getters read values_ back,
 * narrowed to float or rounded to int.
 */
#include "ui/dyn/gate_graph.h"

#include "ui/toolkit/colors.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const DynGraphLook GATE_LOOK{"8888", {"D", "T"}, dyn_color::GATE_CURVE};

// Clamped first so that lround's result fits an int: 3e9 comes back as 2000000000. Halves round
// away from zero, so 80.5 gives 81.
int rounded(double v) {
    return static_cast<int>(std::lround(std::clamp(v, -2e9, 2e9)));
}

} // namespace

GateGraph::GateGraph(QWidget* parent, std::span<const DynAxisEntry> xs,
                     std::span<const DynAxisEntry> ys)
    : DynGraph(parent, GATE_LOOK, xs, ys) {
    // Any virtual call made from here reaches GateGraph's place_points, which a call made from
    // DynGraph's constructor would not.
    finish_setup();
}

GateGraph* gate_graph_create(QWidget* parent, const DynAxisEntry* x_table, int x_count,
                             const DynAxisEntry* y_table, int y_count) {
    // A null table selects the gate's defaults; a table that is given is passed on as it is, even
    // one that leaves the graph without a plot.
    return new GateGraph(parent, dyn_table_or(x_table, x_count, dyn_gate_default_x_table()),
                         dyn_table_or(y_table, y_count, dyn_gate_default_y_table()));
}

void GateGraph::place_points() {
    const auto points = dyn_gate_points(plot_layout(), values_);
    // Without a plot, the empty span leaves the graph showing no points.
    show_points(points ? std::span<const QPoint>(*points) : std::span<const QPoint>());
}

void gate_graph_set_enabled(GateGraph* g, bool on) {
    g->set_graph_enabled(on);
}

void gate_graph_set_compact(GateGraph* g, bool on) {
    g->set_compact(on);
}

void gate_graph_set_colour(GateGraph* g, std::uint16_t rgb565) {
    g->set_colour(rgb565);
}

void gate_graph_set_radius(GateGraph* g, int radius) {
    g->set_radius(radius);
}

void gate_graph_set_threshold(GateGraph* g, double db) {
    g->set_value(g->values_.threshold, db);
}

void gate_graph_set_attack(GateGraph* g, double attack) {
    g->set_value(g->values_.attack, attack);
}

void gate_graph_set_hold(GateGraph* g, double hold) {
    g->set_value(g->values_.hold, hold);
}

void gate_graph_set_decay(GateGraph* g, double decay) {
    g->set_value(g->values_.decay, decay);
}

float gate_graph_get_threshold(const GateGraph* g) {
    // Held within float's range so that the narrowing cast stays defined: 1e40 comes back as the
    // largest float.
    constexpr double most = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(g->values_.threshold, -most, most));
}

int gate_graph_get_attack(const GateGraph* g) {
    return rounded(g->values_.attack);
}

int gate_graph_get_hold(const GateGraph* g) {
    return rounded(g->values_.hold);
}

int gate_graph_get_decay(const GateGraph* g) {
    return rounded(g->values_.decay);
}
