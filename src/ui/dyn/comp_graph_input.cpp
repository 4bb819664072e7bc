// Pointer input of the compressor graph: a press on the threshold or ratio
// circle takes hold of that point (and keeps the press from the parents, so
// nothing scrolls under the drag), each move turns the pointer into a
// threshold or a ratio and reports it when it changed, and the release lets
// go. A graph that is off, compact or not clickable leaves presses to its
// parent.
#include "ui/dyn/comp_graph.h"

#include <QMouseEvent>

#include <cmath>

namespace {

// Whether a and b are the same when rounded to the given number of decimals.
bool same_at(double a, double b, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(a * scale) == std::round(b * scale);
}

} // namespace

int CompGraph::hit_point(QPoint pos) const {
    const std::span<const QPoint> pts = points();
    if (pts.empty()) return COMP_POINT_NONE;
    const int r = plot_layout().label_h / 2;
    for (int i : {COMP_POINT_THRESHOLD, COMP_POINT_RATIO}) {
        const QPoint d = pos - pts[static_cast<std::size_t>(i)];
        if (d.x() * d.x() + d.y() * d.y() <= r * r) return i;
    }
    return COMP_POINT_NONE;
}

void CompGraph::drag_to(QPoint pos) {
    const std::span<const QPoint> pts = points();
    if (pts.empty()) return;
    double& field = dragged_ == COMP_POINT_THRESHOLD ? values_.threshold : values_.ratio;
    const auto v = dragged_ == COMP_POINT_THRESHOLD
                       ? dyn_comp_drag_threshold(plot_layout(), pos.x())
                       : dyn_comp_drag_ratio(plot_layout(), pts[COMP_POINT_THRESHOLD], pos.y());
    if (!v || same_at(*v, field, dragged_ == COMP_POINT_THRESHOLD ? 1 : 2)) return;
    set_value(field, *v);
    if (change_cb_) change_cb_(this, dragged_, change_user_);
}

void CompGraph::stop_drag() {
    dragged_ = COMP_POINT_NONE;
}

void CompGraph::mousePressEvent(QMouseEvent* e) {
    if (!clickable_ || !graph_enabled() || compact() || e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    dragged_ = hit_point(e->position().toPoint());
    if (dragged_ == COMP_POINT_NONE) e->ignore();
}

void CompGraph::mouseMoveEvent(QMouseEvent* e) {
    if (dragged_ == COMP_POINT_NONE) {
        e->ignore();
        return;
    }
    drag_to(e->position().toPoint());
}

void CompGraph::mouseReleaseEvent(QMouseEvent* e) {
    if (dragged_ == COMP_POINT_NONE || e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    stop_drag();
}
