/*
 * Builds the compressor graph on DynGraph and exposes it through plain functions. place_points
 * asks dyn_comp_points for the three corner points from the layout and values_, and shows none
 * when there is no plot. The threshold, ratio and gain setters go through set_value, which ignores
 * non-finite or unchanged values and otherwise places the points again.
 */
#include "ui/dyn/comp_graph.h"

#include "ui/toolkit/colors.h"

namespace {

const DynGraphLook COMP_LOOK{"888", {"T", "R"}, dyn_color::COMP_CURVE};

} // namespace

CompGraph::CompGraph(QWidget* parent, std::span<const DynAxisEntry> xs,
                     std::span<const DynAxisEntry> ys)
    : DynGraph(parent, COMP_LOOK, xs, ys) {
    // DynGraph's constructor cannot reach this class's place_points, so layout can start only
    // here, once CompGraph is constructed.
    finish_setup();
}

CompGraph* comp_graph_create(QWidget* parent, const DynAxisEntry* x_table, int x_count,
                             const DynAxisEntry* y_table, int y_count) {
    // A null table selects the default. A non-null one is used with its count as given.
    return new CompGraph(parent, dyn_table_or(x_table, x_count, dyn_comp_default_table()),
                         dyn_table_or(y_table, y_count, dyn_comp_default_table()));
}

void CompGraph::place_points() {
    const auto points = dyn_comp_points(plot_layout(), values_);
    show_points(points ? std::span<const QPoint>(*points) : std::span<const QPoint>());
}

void comp_graph_set_enabled(CompGraph* g, bool on) {
    g->set_graph_enabled(on);
}

void comp_graph_set_compact(CompGraph* g, bool on) {
    g->set_compact(on);
}

void comp_graph_set_colour(CompGraph* g, std::uint16_t rgb565) {
    g->set_colour(rgb565);
}

void comp_graph_set_radius(CompGraph* g, int radius) {
    g->set_radius(radius);
}

void comp_graph_set_clickable(CompGraph* g, bool on) {
    // Turning clicks off also ends any drag in progress.
    g->clickable_ = on;
    if (!on) g->stop_drag();
}

void comp_graph_set_threshold(CompGraph* g, double db) {
    g->set_value(g->values_.threshold, db);
}

void comp_graph_set_ratio(CompGraph* g, double ratio) {
    g->set_value(g->values_.ratio, ratio);
}

void comp_graph_set_gain(CompGraph* g, double db) {
    g->set_value(g->values_.gain, db);
}

double comp_graph_get_threshold(const CompGraph* g) {
    return g->values_.threshold;
}

double comp_graph_get_ratio(const CompGraph* g) {
    return g->values_.ratio;
}

void comp_graph_set_change_cb(CompGraph* g, CompGraphChangeCb cb, void* user) {
    g->change_cb_ = cb;
    g->change_user_ = user;
}
