/*
 * Computes where the dynamics graphs draw: the square plot, the pixel offsets of axis entries, the
 * corner points of the gate and compressor curves, and the reverse mapping from a dragged pixel to
 * a threshold or ratio. dyn_layout_compute places the plot from the widget and label sizes and
 * takes the axis ranges from the tables' end entries. dyn_layout_axes then writes each entry's
 * position. The point and drag functions read only the layout and return nothing when
 * dyn_layout_has_plot fails. Every double-to-pixel step passes through to_pixel.
 */
#include "ui/dyn/dyn_graph_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr DynAxisEntry GATE_Y_TABLE[] = {
    {-80, "-80", 0}, {-70, "-70", 0}, {-60, "-60", 0}, {-50, "-50", 0}, {-40, "-40", 0},
    {-30, "-30", 0}, {-20, "-20", 0}, {-10, "-10", 0}, {0, "0", 0},
};

constexpr DynAxisEntry GATE_X_TABLE[] = {
    {0, "", 0},    {625, "", 0},  {1250, "", 0}, {1875, "", 0}, {2500, "", 0},
    {3125, "", 0}, {3750, "", 0}, {4375, "", 0}, {5000, "", 0},
};

constexpr DynAxisEntry COMP_TABLE[] = {
    {-80, "-80", 0}, {-60, "-60", 0}, {-40, "-40", 0}, {-20, "-20", 0}, {0, "0", 0}, {20, "20", 0},
};

// The editors' large graphs stop at 0 dB.
constexpr std::span<const DynAxisEntry> COMP_EDITOR_TABLE(COMP_TABLE, 5);

// A pixel count from a double that may be huge or not a number (a wild
// value from the device): truncated, kept well inside int.
int to_pixel(double v) {
    // Written as a negated comparison so that NaN also lands here.
    if (!(v > -1e6)) return -1000000;
    if (v > 1e6) return 1000000;
    return static_cast<int>(v);
}

// The part of the way from min to max that v lies at (the range is known
// not to be 0).
double fraction(double v, double min, double max) {
    return (v - min) / (max - min);
}

// Only the first and last values count; middle entries are not checked.
bool has_range(std::span<const DynAxisEntry> t) {
    if (t.size() < 2) return false;
    const double range = t.back().value - t.front().value;
    return std::isfinite(range) && range != 0;
}

// The first entry, or every entry when the table has no range, gets -1, and the last gets exactly
// size. Middle entries are truncated: with COMP_TABLE and size 300, -60 lies 20/100 of the way,
// giving 60.
void place_axis(std::span<DynAxisEntry> t, int size) {
    const bool ok = has_range(t);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i == 0 || !ok)
            t[i].position = -1;
        else if (i == t.size() - 1)
            t[i].position = size;
        else
            t[i].position = to_pixel(size * fraction(t[i].value, t.front().value, t.back().value));
    }
}

// The compressor's column and row of a level, to the nearest pixel.
int comp_column(const DynLayout& l, double v) {
    // Rounded to the nearest pixel, unlike the truncating gate columns.
    return l.x0 + to_pixel(std::round(l.w * fraction(v, l.x_min, l.x_max)));
}
int comp_row(const DynLayout& l, double v) {
    // Rows count up from the plot's bottom edge.
    return l.y0 + l.h - to_pixel(std::round(l.h * fraction(v, l.y_min, l.y_max)));
}

} // namespace

std::span<const DynAxisEntry> dyn_gate_default_y_table() {
    return GATE_Y_TABLE;
}

std::span<const DynAxisEntry> dyn_gate_default_x_table() {
    return GATE_X_TABLE;
}

std::span<const DynAxisEntry> dyn_comp_default_table() {
    return COMP_TABLE;
}

std::span<const DynAxisEntry> dyn_comp_editor_table() {
    return COMP_EDITOR_TABLE;
}

std::span<const DynAxisEntry> dyn_table_or(const DynAxisEntry* table, int count,
                                           std::span<const DynAxisEntry> fallback) {
    if (!table) return fallback;
    // A negative count gives an empty table, which has no range and so no plot.
    return {table, static_cast<std::size_t>(std::max(count, 0))};
}

DynLayout dyn_layout_compute(QSize widget, QSize label, bool compact,
                             std::span<const DynAxisEntry> xs, std::span<const DynAxisEntry> ys) {
    DynLayout l;
    if (!compact) {
        l.label_w = label.width();
        l.label_h = label.height();
        l.label_gap = DYN_LABEL_GAP;
    }
    // Room for x labels is reserved only when some entry's label has a first character.
    const bool x_labels = !compact && std::any_of(xs.begin(), xs.end(),
                                                  [](const DynAxisEntry& e) { return *e.label; });
    l.x0 = l.label_w + l.label_gap + DYN_PAD;
    l.y0 = DYN_PAD + l.label_h / 2;
    const int width = widget.width() - l.label_h / 2 - DYN_PAD - l.x0;
    const int height = widget.height() - l.y0 - (x_labels ? l.label_h : l.label_h / 2) - DYN_PAD;
    // The plot is the largest square that fits, centred by splitting the leftover space. If no
    // positive side fits, w and h are left as constructed.
    const int side = std::min(width, height);
    if (side > 0) {
        l.x0 += (width - side) / 2;
        l.y0 += (height - side) / 2;
        l.w = l.h = side;
    }
    // Both tables need a range, or no axis values are taken.
    l.axes_ok = has_range(xs) && has_range(ys);
    if (l.axes_ok) {
        l.x_min = xs.front().value;
        l.x_max = xs.back().value;
        l.y_min = ys.front().value;
        l.y_max = ys.back().value;
    }
    return l;
}

void dyn_layout_axes(const DynLayout& l, std::span<DynAxisEntry> xs, std::span<DynAxisEntry> ys) {
    place_axis(xs, l.w);
    place_axis(ys, l.h);
}

std::optional<std::array<QPoint, 4>> dyn_gate_points(const DynLayout& l, const DynGateValues& v) {
    if (!dyn_layout_has_plot(l)) return std::nullopt;
    const auto column = [&l](double t) {
        return l.x0 + to_pixel(l.w * fraction(t, l.x_min, l.x_max));
    };
    const int bottom = l.y0 + l.h;
    const int level = bottom - to_pixel(l.h * fraction(v.threshold, l.y_min, l.y_max));
    // The attack is drawn at ten times its time against hold and decay.
    const double attack_end = 10 * v.attack, hold_end = attack_end + v.hold;
    return std::array<QPoint, 4>{QPoint(l.x0, bottom), QPoint(column(attack_end), level),
                                 QPoint(column(hold_end), level),
                                 QPoint(column(hold_end + v.decay), bottom)};
}

std::optional<std::array<QPoint, 3>> dyn_comp_points(const DynLayout& l, const DynCompValues& v) {
    if (!dyn_layout_has_plot(l)) return std::nullopt;
    // A ratio below 1, or NaN, is drawn as 1. DYN_RATIO_INFINITE is used as it is.
    const double ratio = v.ratio >= 1 ? v.ratio : 1; // also when not a number
    const QPoint p0(comp_column(l, l.x_min), comp_row(l, l.x_min + v.gain));
    const QPoint p1(comp_column(l, v.threshold), comp_row(l, v.threshold + v.gain));
    const int right = comp_column(l, l.x_max);
    // Above the threshold the curve rises run/ratio pixels. A 100 px run at ratio 2 rises 50 px.
    return std::array<QPoint, 3>{p0, p1,
                                 QPoint(right, p1.y() - to_pixel((right - p1.x()) / ratio))};
}

std::optional<double> dyn_comp_drag_threshold(const DynLayout& l, int x) {
    if (!dyn_layout_has_plot(l)) return std::nullopt;
    x = std::clamp(x, l.x0, l.x0 + l.w);
    // Example: x0 40, w 200, axis -80 to 0. x = 140 gives -80 + 100 * 80 / 200 = -40.0, rounded to
    // one decimal.
    const double threshold = l.x_min + (x - l.x0) * (l.x_max - l.x_min) / l.w;
    return std::round(threshold * 10) / 10;
}

std::optional<double> dyn_comp_drag_ratio(const DynLayout& l, QPoint p1, int y) {
    if (!dyn_layout_has_plot(l)) return std::nullopt;
    // y stays inside the plot and at least 1 px above the threshold point, so rise is never zero.
    y = std::min(std::clamp(y, l.y0 + 1, l.y0 + l.h), p1.y() - 1);
    const std::int64_t run = l.x0 + l.w - p1.x(), rise = p1.y() - y; // rise >= 1
    // Integer division truncates to two decimals. A run of 150 and a rise of 40 give 15000 / 40 =
    // 375, so 3.75.
    const double ratio = static_cast<double>(100 * run / rise) / 100;
    if (ratio < 1) return 1.0;
    if (ratio > DYN_RATIO_MAX) return DYN_RATIO_INFINITE;
    return ratio;
}
