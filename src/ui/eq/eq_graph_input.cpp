// Pointer input of the EQ graph: which point a press lands on, and where a
// drag puts the point, kept inside the ranges of the parameters behind it.
#include "ui/eq/eq_graph.h"

#include "core/params/slot_role.h"
#include "core/params/value_kind.h"

#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// The low-pass is off from this corner frequency up.
constexpr double LOW_PASS_OFF_HZ = 20001;

// The frequency and gain a drag may give a point: the ends of the value
// kinds of its parameters (high-pass, low-pass or band frequency; band
// gain). The low-pass stops at its off position, the first frequency at
// which it no longer filters. Filters keep gain 0.
struct DragLimits {
    double freq_lo, freq_hi;
    double gain_lo, gain_hi;
};

DragLimits drag_limits(EqPointKind kind) {
    const unsigned freq_kind = kind == EQ_POINT_HIGH_PASS  ? KIND_HIGH_PASS_FREQ
                               : kind == EQ_POINT_LOW_PASS ? KIND_LOW_PASS_FREQ
                                                           : KIND_EQ_FREQ;
    const ValueTable f = value_table(freq_kind);
    DragLimits lim{f.values[0], f.values[f.count - 1], 0, 0};
    if (kind == EQ_POINT_LOW_PASS) lim.freq_hi = std::min(lim.freq_hi, LOW_PASS_OFF_HZ);
    if (kind == EQ_POINT_BAND) {
        const ValueTable g = value_table(KIND_EQ_GAIN);
        lim.gain_lo = g.values[0];
        lim.gain_hi = g.values[g.count - 1];
    }
    return lim;
}

// The first point, in the order high-pass, low-pass, bands, whose hit box
// (twice the drawn circle) holds pos; null when none does.
EqPoint* hit_point(const EqGraph& g, QPoint pos) {
    const EqLayout& l = g.plot_layout();
    const int half = l.label_h;
    const auto hit = [&](EqPoint* p) {
        if (!p) return false;
        const QPoint c = eq_layout_point_centre(l, p->freq, p->kind == EQ_POINT_BAND ? p->gain : 0);
        const int dx = std::abs(pos.x() - c.x()), dy = std::abs(pos.y() - c.y());
        // A square with its very corners rounded off.
        return dx <= half && dy <= half && !(dx == half && dy == half);
    };
    if (hit(eq_graph_high_pass(&g))) return eq_graph_high_pass(&g);
    if (hit(eq_graph_low_pass(&g))) return eq_graph_low_pass(&g);
    for (int i = 0; i < eq_graph_band_count(&g); ++i)
        if (hit(eq_graph_band(&g, i))) return eq_graph_band(&g, i);
    return nullptr;
}

struct DragTarget {
    double freq, gain;
};

// Where a point of the given kind goes when the pointer is at pos (widget
// coordinates): the grid frequency of the pointer's column and, for bands,
// the gain of its row, both limited to the plot and to drag_limits. Needs a
// laid-out plot.
DragTarget drag_target(const EqLayout& l, const EqGrid& grid, EqPointKind kind, QPoint pos) {
    // One column right of the pointer's: a point's column is truncated from
    // its frequency, and a grid frequency often lands a hair below its own
    // column, so the point is drawn at or next to the pointer.
    const int x = std::clamp(pos.x() - l.x0 + 1, 0, l.n - 1);
    // Rows count up from the plot bottom; a pointer above the plot gives
    // the top gain.
    const int y = std::clamp(l.y0 + l.h - pos.y(), 0, l.h);
    const DragLimits lim = drag_limits(kind);
    DragTarget t{std::clamp(eq_grid_point(grid, x).freq, lim.freq_lo, lim.freq_hi), 0};
    if (kind == EQ_POINT_BAND)
        t.gain =
            std::clamp(l.gain_min + (l.gain_max - l.gain_min) * y / l.h, lim.gain_lo, lim.gain_hi);
    return t;
}

} // namespace

void EqGraph::end_drag() {
    if (!selected_ && !dragging_) return;
    selected_ = nullptr;
    dragging_ = false;
    invalidate();
}

void EqGraph::mousePressEvent(QMouseEvent* e) {
    // The compact form is a picture: the press belongs to its parent.
    if (compact_ || e->button() != Qt::LeftButton || !eq_layout_has_plot(layout_)) {
        e->ignore();
        return;
    }
    selected_ = hit_point(*this, e->position().toPoint());
    dragging_ = selected_ != nullptr;
    invalidate();
}

void EqGraph::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_ || !selected_ || !eq_layout_has_plot(layout_)) {
        e->ignore();
        return;
    }
    const DragTarget t = drag_target(layout_, grid_, selected_->kind, e->position().toPoint());
    const bool moved_freq = eq_point_set_freq(selected_, t.freq);
    const bool moved_gain = eq_point_set_gain(selected_, t.gain);
    if ((moved_freq || moved_gain) && change_cb_) change_cb_(this, selected_, change_user_);
}

void EqGraph::mouseReleaseEvent(QMouseEvent* e) {
    if (compact_ || e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    end_drag();
}
