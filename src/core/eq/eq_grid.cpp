/*
 * Fills a grid's three parallel columns with frequencies, either log-spaced from 14 Hz towards
 * 24000 Hz or taken from a list, plus the sin and cos of each frequency's angle at the shared
 * sample rate.
 */
#include "core/eq/eq_grid.h"

#include <cmath>

#include "core/eq/eq_curve.h"

namespace {

// ln 14 and ln 24000, the ends of the plotted frequency range.
constexpr double LN_LOW = 2.6390573296152584;
constexpr double LN_HIGH = 10.085809109330082;

void clear(EqGrid& grid) {
    grid.freq.clear();
    grid.sin.clear();
    grid.cos.clear();
}

void set_point(EqGrid& grid, std::size_t j, double freq_hz) {
    const double w = freq_hz * EQ_TWO_PI / EQ_SAMPLE_RATE;
    grid.freq[j] = freq_hz;
    grid.sin[j] = std::sin(w);
    grid.cos[j] = std::cos(w);
}

// Clears first, so a rejected size leaves an empty grid; the three vectors always end up the same
// length.
bool resize(EqGrid& grid, std::size_t n) {
    clear(grid);
    if (n < 1 || n > EQ_GRID_MAX) return false;
    grid.freq.resize(n);
    grid.sin.resize(n);
    grid.cos.resize(n);
    return true;
}

} // namespace

bool eq_grid_build(EqGrid& grid, int n) {
    // A negative n becomes 0, which resize rejects.
    if (!resize(grid, static_cast<std::size_t>(n < 0 ? 0 : n))) return false;
    for (int j = 0; j < n; ++j)
        set_point(grid, static_cast<std::size_t>(j),
                  std::exp(LN_LOW + (static_cast<double>(j) / n) * (LN_HIGH - LN_LOW)));
    return true;
}

bool eq_grid_build_at(EqGrid& grid, std::span<const double> freqs_hz) {
    if (!resize(grid, freqs_hz.size())) return false;
    for (std::size_t j = 0; j < freqs_hz.size(); ++j)
        set_point(grid, j, freqs_hz[j]);
    return true;
}
