/*
 * Turns the widget size, padding and label size into the plot rectangle, then maps frequencies
 * onto columns on a logarithmic scale and gains onto rows on a linear one. to_pixel bounds every
 * result, so a frequency of 0 or a NaN gain cannot overflow int. The axis lines, analyser bars and
 * point centres all go through eq_layout_freq_column, so they share one mapping. Each of these
 * functions needs an EqLayout from eq_layout_compute first.
 */
#include "ui/eq/eq_graph_layout.h"

#include <cmath>

namespace {

// ln 14 and ln 24000: the ends of the frequency axis.
constexpr double LN_LOW = 2.6390573296152584;
constexpr double LN_HIGH = 10.085809109330082;

// A pixel coordinate from a double that may be huge or not a number (a
// frequency of 0, a wild value from the device): kept well inside int.
int to_pixel(double v) {
    // Written as a negated comparison so that NaN, which fails every comparison, also lands at the
    // low end.
    if (!(v > -1e6)) return -1000000;
    if (v > 1e6) return 1000000;
    return static_cast<int>(v);
}

// Height above the plot bottom of a gain in dB (rounded).
int gain_height(const EqLayout& l, double gain_db) {
    // Example: with gains -12..12 and h 100, +6 dB gives round(18 * 100 / 24) = 75 rows above the
    // bottom.
    return to_pixel(std::round((gain_db - l.gain_min) * l.h / (l.gain_max - l.gain_min)));
}

} // namespace

EqLayout eq_layout_compute(QSize widget, const EqPadding& pad, QSize label, bool compact,
                           double gain_min, double gain_max) {
    EqLayout l;
    if (!compact) {
        l.label_w = label.width();
        l.label_h = label.height();
        l.label_gap = EQ_LABEL_GAP;
    }
    l.gain_min = gain_min;
    l.gain_max = gain_max;
    l.x0 = l.label_w + l.label_gap + pad.left;
    l.y0 = pad.top + l.label_h / 2;
    // n and h can come out negative on a small widget; the clamps below turn that into "no plot".
    l.n = widget.width() - l.label_h / 2 - pad.right - l.x0;
    l.h = widget.height() - l.y0 - l.label_h - pad.bottom;
    if (l.n < 0) l.n = 0;
    if (l.h < 0) l.h = 0;
    // Example: gains -12..12 with h 100 put 0 dB at row 50.
    l.zero_row = static_cast<int>(std::lround((0 - gain_min) * l.h / (gain_max - gain_min)));
    return l;
}

int eq_layout_freq_column(const EqLayout& l, double freq_hz) {
    // The result clamps to -1000000, so a non-positive frequency sits far left of every column.
    if (!(freq_hz > 0)) return to_pixel(-1e9);
    // Example with n 300: 14 Hz gives 0, 24 kHz gives 300 (one past the last column), and 1 kHz
    // gives 300 * 4.2687 / 7.4468 = 171.96, truncated to 171.
    return to_pixel(l.n * (std::log(freq_hz) - LN_LOW) / (LN_HIGH - LN_LOW));
}

std::int32_t eq_layout_level_height(const EqLayout& l, std::int32_t centi_db) {
    return to_pixel(std::round((centi_db / 100.0 - l.gain_min) * l.h / (l.gain_max - l.gain_min)));
}

QPoint eq_layout_point_centre(const EqLayout& l, double freq_hz, double gain_db) {
    return {l.x0 + eq_layout_freq_column(l, freq_hz), l.y0 + l.h - gain_height(l, gain_db)};
}

void eq_layout_axes(const EqLayout& l, std::span<EqAxisEntry> freqs, std::span<EqAxisEntry> gains) {
    const std::size_t last_f = freqs.size() - 1, last_g = gains.size() - 1;
    for (std::size_t i = 0; i < freqs.size(); ++i) {
        freqs[i].position = i == 0        ? -1
                            : i == last_f ? l.n
                                          : eq_layout_freq_column(l, freqs[i].value);
    }
    const double range = gains.empty() ? 1 : gains[last_g].value - gains[0].value;
    for (std::size_t i = 0; i < gains.size(); ++i) {
        gains[i].position = i == 0 ? -1
                            : i == last_g
                                ? l.h
                                : to_pixel(l.h * (gains[i].value - gains[0].value) / range);
    }
}

void eq_layout_rta_bars(const EqLayout& l, QRect bars[EQ_RTA_BANDS]) {
    int centre[EQ_RTA_BANDS];
    for (int j = 0; j < EQ_RTA_BANDS; ++j)
        centre[j] = l.x0 + eq_layout_freq_column(l, EQ_RTA_CENTRES[j]);
    const int top = l.y0, bottom = l.y0 + l.h;
    int left = 0;
    for (int j = 0; j < EQ_RTA_BANDS; ++j) {
        // Each bar ends half way to the next centre; the last one ends at the plot's last column.
        const int right = j == EQ_RTA_BANDS - 1 ? l.x0 + l.n - 1 : (centre[j] + centre[j + 1]) / 2;
        if (j == 0)
            left = centre[0] - l.x0 > right - centre[0] ? centre[0] - (right - centre[0]) : l.x0;
        bars[j] = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        // The bar ends at right - 1 and the next starts at right + 4, which leaves 4 empty pixels
        // between bars.
        left = right + 4;
    }
}
