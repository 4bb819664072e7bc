// The laws of a fader: how a knob position (0 .. 1000 per mille, bottom to
// top) maps to a value and back. A law is a table of values at equally
// spaced positions; the integer-range mode maps positions linearly onto
// whole numbers. Pure functions, shared by the widget and its tests.
#pragma once

#include "core/params/value_kind.h"

// The two built-in laws are the fader level tables of the parameter model:
// -120 .. +10 dB in 61 steps, and its first 49 entries (-120 .. 0 dB).
inline const ValueTable FADER_LAW_10DB = value_table(15);
inline const ValueTable FADER_LAW_0DB = value_table(16);

enum FaderMode {
    FADER_MODE_10DB = 0,   // built-in law up to +10 dB
    FADER_MODE_0DB = 1,    // built-in law up to 0 dB
    FADER_MODE_CUSTOM = 2, // a table of the caller's
    FADER_MODE_RANGE = 3,  // integer range
};

inline constexpr int FADER_POS_MAX = 1000;

// Position of a value on a law of at least two entries: 0 at or below the
// first entry, 1000 at or above the last, linear between neighbours.
int fader_law_position(ValueTable law, float value);
// Value of a dragged position (clamped to 0 .. 1000) on a law of at least
// two entries.
float fader_law_value(ValueTable law, int pos);

// The integer-range mode (min < max).
int fader_range_position(int value, int min, int max);
int fader_range_value(int pos, int min, int max);

// The scale marks of a built-in law, in dB, bottom to top; the count is 10
// for the law up to +10 dB and 8 for the one up to 0 dB.
inline constexpr int FADER_MARKS_MAX = 10;
int fader_law_marks(FaderMode mode, const float** marks);
