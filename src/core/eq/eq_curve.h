// Shared pieces of the equaliser arithmetic: the sample rate, the level type
// of a curve point, the biquad record, and the evaluation of a cascade of
// biquads over the grid.
#pragma once

#include <cstdint>
#include <span>

#include "core/eq/eq_grid.h"

inline constexpr double EQ_SAMPLE_RATE = 48000;
// 2 pi rounded to single precision: the mixer computes its frequencies with it.
inline constexpr double EQ_TWO_PI = 6.2831854820251465;

// Signed hundredths of a decibel (1250 = +12.50 dB).
using CentiDb = std::int16_t;
inline constexpr CentiDb CENTI_DB_FLOOR = -32767;
inline constexpr CentiDb CENTI_DB_CEILING = 32767;

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2), already divided by
// a0. A first-order section has b2 = a2 = 0.
struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The level of a cascade of count sections at each point: point j
// of out is evaluated at grid point j (past the grid's end, at its last point).
// On an empty grid every point is 0. Each section's |H| is |N| / |D| with
// N = b0 z^2 + b1 z + b2, D = z^2 + a1 z + a2, z = e^jw, from the grid's sin w
// and cos w; the sections' levels add up.
void eq_curve_sections(const Biquad* sections, int count, const EqGrid& grid,
                       std::span<CentiDb> out);

// The same with a chosen vector width (2, 4 or 8 lanes); false, leaving out
// untouched, when this processor cannot run that width. Every width gives the
// same points; eq_curve_sections uses the widest.
bool eq_curve_sections_lanes(int lanes, const Biquad* sections, int count, const EqGrid& grid,
                             std::span<CentiDb> out);

// The level of a power ratio |N|^2 / |D|^2 as CentiDb: the nearest hundredth
// of a decibel, halves away from zero, limited to the CentiDb range. A zero
// numerator gives the floor, a zero denominator the ceiling, and a ratio that
// is not a number (degenerate coefficients) 0, so the point draws flat.
CentiDb centi_db_from_ratio(double num_power, double den_power);

// total[j] += curve[j] for every point both spans have: the summed curve of a
// channel is the 32-bit sum of its element curves.
void eq_curve_add(std::span<const CentiDb> curve, std::span<std::int32_t> total);
