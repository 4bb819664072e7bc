// A parametric equaliser band: its biquad (the audio-EQ cookbook peaking and
// shelving filters, with the mixer's single-precision steps) and its curve.
#pragma once

#include <cstdint>
#include <span>

#include "core/eq/eq_curve.h"
#include "core/eq/eq_grid.h"

// 1 high shelf, 2 low shelf, any other value a peaking band.
using EqBandShape = std::int32_t;
inline constexpr EqBandShape EQ_SHAPE_PEAKING = 0;
inline constexpr EqBandShape EQ_SHAPE_HIGH_SHELF = 1;
inline constexpr EqBandShape EQ_SHAPE_LOW_SHELF = 2;

struct EqBand {
    double freq; // Hz
    double gain; // dB
    double q;
    EqBandShape shape;
};

Biquad eq_band_coeffs(double freq_hz, double gain_db, double q, EqBandShape shape);

// Writes out.size() points; point j is evaluated at grid point j (past the
// grid's end, at its last point). False, with every point 0, on an empty grid.
bool eq_curve_band(const EqBand& band, const EqGrid& grid, std::span<CentiDb> out);
