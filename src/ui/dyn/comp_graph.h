// The compressor's transfer graph: output level over input level, 1:1
// (raised by the make-up gain) up to the threshold and flatter by the ratio
// above it, with circles "T" on the threshold point and "R" on the ratio
// point. The editors' large graph lets the user drag both: the threshold
// point along the input axis, the ratio point up and down.
#pragma once

#include "ui/dyn/dyn_graph.h"

#include <cstdint>

class CompGraph;

// The points a drag moves.
enum CompGraphPoint : int {
    COMP_POINT_NONE = 0,
    COMP_POINT_THRESHOLD = 1,
    COMP_POINT_RATIO = 2,
};

// Called after each pointer move of a drag that changed the threshold (at
// one decimal) or the ratio (at two decimals); point is the one dragged.
using CompGraphChangeCb = void (*)(CompGraph* graph, int point, void* user);

// Created and driven through the comp_graph_ functions below.
class CompGraph : public DynGraph {
  public:
    CompGraph(QWidget* parent, std::span<const DynAxisEntry> xs, std::span<const DynAxisEntry> ys);

    // The point being dragged, COMP_POINT_NONE between drags.
    int dragged_point() const { return dragged_; }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    friend void comp_graph_set_enabled(CompGraph*, bool);
    friend void comp_graph_set_compact(CompGraph*, bool);
    friend void comp_graph_set_colour(CompGraph*, std::uint16_t);
    friend void comp_graph_set_radius(CompGraph*, int);
    friend void comp_graph_set_clickable(CompGraph*, bool);
    friend void comp_graph_set_threshold(CompGraph*, double);
    friend void comp_graph_set_ratio(CompGraph*, double);
    friend void comp_graph_set_gain(CompGraph*, double);
    friend double comp_graph_get_threshold(const CompGraph*);
    friend double comp_graph_get_ratio(const CompGraph*);
    friend void comp_graph_set_change_cb(CompGraph*, CompGraphChangeCb, void*);

    void place_points() override;
    void stop_drag() override;
    // Pointer input (comp_graph_input.cpp): the point a press at pos lands
    // on, and a move of the dragged point to pos.
    int hit_point(QPoint pos) const;
    void drag_to(QPoint pos);

    DynCompValues values_{-20, 2, 0};
    bool clickable_ = true;
    int dragged_ = COMP_POINT_NONE;
    CompGraphChangeCb change_cb_ = nullptr;
    void* change_user_ = nullptr;
};

// A null table selects the default one (-80 to +20 dB on both axes; the
// editors' large graphs pass dyn_comp_editor_table() for both). A given
// table is taken as it is: one of fewer than two entries, or with equal
// ends, leaves the graph without a plot. Created 320 x 240 pixels, in
// colour, curve yellow, radius 3, clickable.
CompGraph* comp_graph_create(QWidget* parent, const DynAxisEntry* x_table = nullptr,
                             int x_count = 0, const DynAxisEntry* y_table = nullptr,
                             int y_count = 0);
// In colour while the compressor is on, grey with a fainter fill while it
// is off; only a graph that is on can be dragged.
void comp_graph_set_enabled(CompGraph* g, bool on);
// The compact form: no labels, no circles, no margins, no dragging.
void comp_graph_set_compact(CompGraph* g, bool on);
void comp_graph_set_colour(CompGraph* g, std::uint16_t rgb565);
// Corner radius of the black background.
void comp_graph_set_radius(CompGraph* g, int radius);
// A graph that is not clickable (the previews) leaves every press to its
// parent.
void comp_graph_set_clickable(CompGraph* g, bool on);
// Threshold and make-up gain in dB (defaults -20 and 0), ratio (default 2;
// DYN_RATIO_INFINITE stands for infinity, and the curve is drawn with it as
// it is). Values that are not finite numbers are ignored.
void comp_graph_set_threshold(CompGraph* g, double db);
void comp_graph_set_ratio(CompGraph* g, double ratio);
void comp_graph_set_gain(CompGraph* g, double db);
// What a drag made of them, for the owner to write back.
double comp_graph_get_threshold(const CompGraph* g);
double comp_graph_get_ratio(const CompGraph* g);
void comp_graph_set_change_cb(CompGraph* g, CompGraphChangeCb cb, void* user);
