// Pointer input of the EQ graph: which point a press lands on, and where a
// drag puts the point, kept inside the ranges of the parameters behind it.
#pragma once

#include "ui/eq/eq_graph.h"

#include <QPoint>

// The frequency and gain a drag may give a point: the ends of the value
// kinds of its parameters (high-pass, low-pass or band frequency; band
// gain). The low-pass stops at its off position, the first frequency at
// which it no longer filters. Filters keep gain 0.
struct EqDragLimits {
    double freq_lo, freq_hi;
    double gain_lo, gain_hi;
};
EqDragLimits eq_drag_limits(EqPointKind kind);

// The first point, in the order high-pass, low-pass, bands, whose hit box
// (twice the drawn circle) holds pos; null when none does.
EqPoint* eq_graph_hit(const EqGraph& g, QPoint pos);

struct EqDragTarget {
    double freq, gain;
};
// Where a point of the given kind goes when the pointer is at pos (widget
// coordinates): the grid frequency of the pointer's column and, for bands,
// the gain of its row, both limited to the plot and to eq_drag_limits.
// Needs a laid-out plot.
EqDragTarget eq_drag_target(const EqLayout& l, const EqGrid& grid, EqPointKind kind, QPoint pos);
