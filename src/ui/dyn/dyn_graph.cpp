// The shared state of the dynamics graphs: tables, layout, points and the
// options every graph has. Painting lives in dyn_graph_paint.cpp.
#include "ui/dyn/dyn_graph.h"

#include "ui/res/resources.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

DynGraph::DynGraph(QWidget* parent, const DynGraphLook& look, std::span<const DynAxisEntry> xs,
                   std::span<const DynAxisEntry> ys)
    : QWidget(parent), look_(look), x_table_(xs.begin(), xs.end()), y_table_(ys.begin(), ys.end()) {
    setFont(font_14());
    resize(sizeHint());
}

void DynGraph::finish_setup() {
    set_up_ = true;
    lay_out();
}

void DynGraph::lay_out() {
    // Until finish_setup, resize and font events lay nothing out, so the pure virtual place_points
    // is never reached during construction.
    if (!set_up_) return;
    const QFontMetrics fm(font());
    const QSize label(fm.horizontalAdvance(QString::fromLatin1(look_.label_sample)), fm.height());
    layout_ = dyn_layout_compute(size(), label, compact_, x_table_, y_table_);
    dyn_layout_axes(layout_, x_table_, y_table_);
    place_points();
    update();
}

void DynGraph::show_points(std::span<const QPoint> points) {
    // At most four points are kept and any extra are dropped. An empty span leaves no points.
    point_count_ = std::min(points.size(), points_.size());
    std::copy_n(points.begin(), point_count_, points_.begin());
}

void DynGraph::set_value(double& field, double v) {
    if (!std::isfinite(v) || v == field) return;
    field = v;
    place_points();
    update();
}

void DynGraph::set_graph_enabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!on) stop_drag();
    update();
}

void DynGraph::set_compact(bool on) {
    if (on == compact_) return;
    compact_ = on;
    if (on) stop_drag();
    lay_out();
}

void DynGraph::set_colour(std::uint16_t rgb565) {
    look_.colour = rgb565;
    update();
}

void DynGraph::set_radius(int radius) {
    // A negative radius becomes 0.
    radius_ = std::max(0, radius);
    update();
}

void DynGraph::resizeEvent(QResizeEvent*) {
    lay_out();
}

void DynGraph::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) lay_out();
    QWidget::changeEvent(e);
}

// A hidden graph may never see the release, so the drag is dropped here.
void DynGraph::hideEvent(QHideEvent*) {
    stop_drag();
}
