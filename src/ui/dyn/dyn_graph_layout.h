// Where everything of the gate and compressor graphs sits: the square plot
// inside the widget, the axis lines, the corner points of the curves and
// what a drag on the compressor's points makes of the pointer. Pure
// arithmetic on the widget's size and the graph's values.
//
// A widget too small for a plot, or an axis without two distinct ends,
// gives no plot: then there are no points and no drag, and nothing but the
// background is drawn.
#pragma once

#include <QPoint>
#include <QSize>

#include <array>
#include <optional>
#include <span>

// One axis line: its value, its label ("" for none) and, once laid out, its
// pixel position inside the plot.
struct DynAxisEntry {
    double value;
    char label[8];
    int position;
};

// The gate's level axis: -80 to 0 dB in steps of 10, all labelled.
std::span<const DynAxisEntry> dyn_gate_default_y_table();
// The gate's time axis: 0 to 5000 in eight steps, without labels.
std::span<const DynAxisEntry> dyn_gate_default_x_table();
// The compressor's axes, both the same: -80 to +20 dB in steps of 20 (the
// small previews), or -80 to 0 dB (the editors' large graphs).
std::span<const DynAxisEntry> dyn_comp_default_table();
std::span<const DynAxisEntry> dyn_comp_editor_table();

// The table a caller passed (count entries, none when count is not
// positive), or the fallback when it passed none.
std::span<const DynAxisEntry> dyn_table_or(const DynAxisEntry* table, int count,
                                           std::span<const DynAxisEntry> fallback);

inline constexpr int DYN_PAD = 2; // on all four sides
inline constexpr int DYN_LABEL_GAP = 4;

struct DynLayout {
    int label_w = 0, label_h = 0, label_gap = 0; // all 0 in the compact form
    // The plot, in widget coordinates: values map onto columns x0 .. x0 + w
    // and rows y0 + h (the lowest) .. y0 (the highest).
    int x0 = 0, y0 = 0, w = 0, h = 0;
    // The ends of the axes; axes_ok is false unless both tables have at
    // least two entries and distinct, finite ends.
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    bool axes_ok = false;
};

// label is the size of the graph's label sample in its font (ignored when
// compact). The bottom margin makes room for a row of x labels when the x
// table has any. The plot is squared: the longer side is cut to the
// shorter, the difference split equally into the margins on both sides.
DynLayout dyn_layout_compute(QSize widget, QSize label, bool compact,
                             std::span<const DynAxisEntry> xs, std::span<const DynAxisEntry> ys);

inline bool dyn_layout_has_plot(const DynLayout& l) {
    return l.axes_ok && l.w > 0 && l.h > 0;
}

// Positions of the axis lines: x lines counted from the plot's left column,
// y lines from its top row; the first line of each axis lies one pixel
// before the plot, the last one on its far edge, the others proportionally
// between (truncated). As on the EQ graph, y line i carries the label of
// entry count - 1 - i, so that the highest value is at the top.
void dyn_layout_axes(const DynLayout& l, std::span<DynAxisEntry> xs, std::span<DynAxisEntry> ys);

// The gate's envelope: bottom left; the end of the attack (drawn at ten
// times its time) at the threshold; the end of the hold; the end of the
// decay at the bottom. Columns and rows truncated. Empty without a plot.
struct DynGateValues {
    double threshold, attack, hold, decay;
};
std::optional<std::array<QPoint, 4>> dyn_gate_points(const DynLayout& l, const DynGateValues& v);

// The compressor's transfer curve: output = input + gain up to the
// threshold, slope 1 / ratio above it (a ratio below 1 counts as 1). P0 at
// the lowest input, P1 at the threshold, P2 at the highest input. Columns
// and rows rounded. Empty without a plot.
struct DynCompValues {
    double threshold, ratio, gain;
};
std::optional<std::array<QPoint, 3>> dyn_comp_points(const DynLayout& l, const DynCompValues& v);

// The ratio a drag above it reads as infinite, and the value that stands for
// it.
inline constexpr double DYN_RATIO_MAX = 40;
inline constexpr double DYN_RATIO_INFINITE = 60;

// Dragging P1: the threshold under the pointer's column (held inside the
// plot), to one decimal. Empty without a plot.
std::optional<double> dyn_comp_drag_threshold(const DynLayout& l, int x);
// Dragging P2 with P1 at p1: the pointer's row, held inside the plot (at
// least one pixel below its top) and at least one pixel above p1, gives
// the ratio of the columns from P1 to the plot's right edge to the rows
// from P1 up to the pointer, truncated to two decimals; below 1 it is 1,
// above DYN_RATIO_MAX it is DYN_RATIO_INFINITE. Empty without a plot.
std::optional<double> dyn_comp_drag_ratio(const DynLayout& l, QPoint p1, int y);
