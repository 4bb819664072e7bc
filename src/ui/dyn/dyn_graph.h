// What the gate and compressor graphs share: two axis tables with their
// labels, a square plot with its grid, a curve through a few corner points
// filled down to the plot's bottom, and circles on the second and third
// point. While the processor it shows is on, the graph draws its curve in
// its colour with orange circles; while it is off, everything is grey and
// the fill fainter. The compact form (the editors' previews) has no labels,
// no circles and no margins.
#pragma once

#include "ui/dyn/dyn_graph_layout.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// What tells the graphs apart besides their values.
struct DynGraphLook {
    const char* label_sample;    // the widest label: sizes the margins
    const char* marker_names[2]; // on the circles of the second and third point
    std::uint16_t colour;        // of the curve, until set
};

class DynGraph : public QWidget {
  public:
    // What painting and the pointer work from; tests look at them too.
    const DynLayout& plot_layout() const { return layout_; }
    // The curve's corner points in widget coordinates; empty without a plot.
    std::span<const QPoint> points() const {
        return std::span<const QPoint>(points_).first(point_count_);
    }

    QSize sizeHint() const override { return {320, 240}; }

  protected:
    DynGraph(QWidget* parent, const DynGraphLook& look, std::span<const DynAxisEntry> xs,
             std::span<const DynAxisEntry> ys);

    // Derived graphs call it at the end of their constructor, their values
    // set: from then on the graph lays itself out on every change of size,
    // font or form.
    void finish_setup();
    // Computes the corner points from the layout and the graph's values and
    // hands them to show_points.
    virtual void place_points() = 0;
    void show_points(std::span<const QPoint> points);
    // Stores a value of the graph when it is a finite number and differs
    // from field; then places the points again and repaints.
    void set_value(double& field, double v);
    // Drops a drag in progress; the graph can no longer be dragged.
    virtual void stop_drag() {}

    bool graph_enabled() const { return enabled_; }
    bool compact() const { return compact_; }
    void set_graph_enabled(bool on);
    void set_compact(bool on);
    void set_colour(std::uint16_t rgb565);
    void set_radius(int radius);

    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    // Measures the labels, places the plot, the axis lines and the points.
    void lay_out();
    // Painting (dyn_graph_paint.cpp).
    void draw_labels(QPainter& p) const;
    void draw_grid(QPainter& p) const;
    void draw_curve(QPainter& p) const;
    void draw_markers(QPainter& p) const;

    DynGraphLook look_;
    std::vector<DynAxisEntry> x_table_, y_table_;
    DynLayout layout_;
    std::array<QPoint, 4> points_{};
    std::size_t point_count_ = 0;
    bool set_up_ = false, enabled_ = true, compact_ = false;
    int radius_ = 3;
};
