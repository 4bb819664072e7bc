// The high-pass and low-pass filters behind every filter-type code: the
// cascade of first- and second-order sections, and the filter's curve.
#pragma once

#include <span>

#include "core/eq/eq_curve.h"
#include "core/eq/eq_grid.h"
#include "core/eq/pass_filter_code.h"

inline constexpr int PASS_SECTIONS_MAX = 4;

// The sections of a code's cascade at a corner frequency, in evaluation
// order: returns their count (0 for the flat codes 64..69), or -1 for a code
// that names no filter (32..39, below 8, above 69).
int pass_filter_sections(PassFilterCode code, double freq_hz, Biquad out[PASS_SECTIONS_MAX]);

// Which rule decided a pass-filter curve.
enum PassCurve {
    PASS_CURVE_FILTER,  // the code's cascade was evaluated
    PASS_CURVE_OFF,     // the corner is at the off position of the element's kind: flat
    PASS_CURVE_FLAT,    // codes 64..69: flat
    PASS_CURVE_UNKNOWN, // the code names no filter: drawn flat, as no filtering
};

// The off positions: a high-pass at or below 19.6 Hz (single precision), a
// low-pass at or above 20001 Hz.
bool pass_filter_is_off(PassRow kind, double freq_hz);

// The curve of a high-pass (kind PASS_ROW_HIGH) or low-pass element. Only the
// off test looks at the kind; the code alone decides the filter. Writes
// out.size() points as eq_curve_band does; every point is 0 on an empty grid.
PassCurve eq_curve_pass(PassRow kind, PassFilterCode code, double freq_hz, const EqGrid& grid,
                        std::span<CentiDb> out);
