// The logarithmic frequency grid a curve is evaluated on: one point per pixel
// column of the plot, from 14 Hz up to one step short of 24000 Hz, each with
// its sin and cos precomputed so that curves need no trigonometry per point.
#pragma once

#include <span>
#include <vector>

struct EqGridPoint {
    double freq; // Hz
    double sin;  // sin w, w = freq * EQ_TWO_PI / EQ_SAMPLE_RATE
    double cos;
};

// Point j is {freq[j], sin[j], cos[j]}; the columns are kept apart so that
// curves load several neighbouring points at once.
struct EqGrid {
    std::vector<double> freq, sin, cos;
};

// Wider than any plot the surface draws; guards against a runaway width.
inline constexpr int EQ_GRID_MAX = 8192;

// Builds n points (1 <= n <= EQ_GRID_MAX), reusing the grid's storage. On a
// bad n the grid is emptied and false returned.
bool eq_grid_build(EqGrid& grid, int n);
// A grid on the given frequencies (at most EQ_GRID_MAX), for other scales
// and single points.
bool eq_grid_build_at(EqGrid& grid, std::span<const double> freqs_hz);

inline int eq_grid_size(const EqGrid& grid) {
    return static_cast<int>(grid.freq.size());
}

// Point j of a non-empty grid; an index past the end reads the last point.
inline EqGridPoint eq_grid_point(const EqGrid& grid, int j) {
    const int last = eq_grid_size(grid) - 1;
    const auto i = static_cast<std::size_t>(j < last ? (j < 0 ? 0 : j) : last);
    return {grid.freq[i], grid.sin[i], grid.cos[i]};
}
