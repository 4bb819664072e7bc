// Where everything of the EQ graph sits: the plot rectangle inside the
// widget, the axis lines, the analyser bars, and the conversions between
// frequency or gain and pixels. Pure arithmetic on the widget's size.
#pragma once

#include "ui/eq/eq_graph_tables.h"

#include <QRect>
#include <QSize>

#include <cstdint>
#include <span>

struct EqPadding {
    int left = 2, top = 2, right = 2, bottom = 2;
};

struct EqLayout {
    int label_w = 0, label_h = 0, label_gap = 0; // all 0 in the compact form
    // The plot: columns x0 .. x0 + n - 1, rows y0 .. y0 + h - 1, in widget
    // coordinates. zero_row is the height of 0 dB above the plot bottom.
    int x0 = 0, y0 = 0, n = 0, h = 0;
    int zero_row = 0;
    double gain_min = -12, gain_max = 12;
};

inline constexpr int EQ_LABEL_GAP = 4;

// label is the size of the text "888" in the widget's font (ignored when
// compact). n and h come out as 0 when the widget is too small for a plot.
EqLayout eq_layout_compute(QSize widget, const EqPadding& pad, QSize label, bool compact,
                           double gain_min, double gain_max);

inline bool eq_layout_has_plot(const EqLayout& l) {
    return l.n > 0 && l.h > 0;
}
inline QRect eq_layout_plot(const EqLayout& l) {
    return {l.x0, l.y0, l.n, l.h};
}

// Plot column of a frequency (truncated); far outside the range for
// frequencies that are not positive.
int eq_layout_freq_column(const EqLayout& l, double freq_hz);
// Height of a summed level in hundredths of a decibel (rounded, unclamped).
std::int32_t eq_layout_level_height(const EqLayout& l, std::int32_t centi_db);
// Widget coordinates of a point's centre.
QPoint eq_layout_point_centre(const EqLayout& l, double freq_hz, double gain_db);

// Positions of the axis lines: frequency lines counted from the plot's left
// column, gain lines from its top row; the first and last lines of each axis
// lie one pixel outside the plot.
void eq_layout_axes(const EqLayout& l, std::span<EqAxisEntry> freqs, std::span<EqAxisEntry> gains);

// The analyser bars in widget coordinates: full plot height, 4 pixels
// apart, each spanning its band from half way to the neighbour below to half
// way to the one above.
void eq_layout_rta_bars(const EqLayout& l, QRect bars[EQ_RTA_BANDS]);
