// The code space of the high-pass and low-pass filter-type parameters: which
// codes exist, the characteristic and slope each names, their display texts,
// and how the FILTER and SLOPE buttons step from one code to the next.
#pragma once

using PassFilterCode = int;

enum PassRow { PASS_ROW_HIGH = 0, PASS_ROW_LOW = 1 };
enum PassCharacteristic { PASS_BUTTERWORTH = 0, PASS_BESSEL = 1, PASS_LINKWITZ_RILEY = 2 };

inline constexpr int PASS_CHARACTERISTIC_COUNT = 3;
inline constexpr int PASS_SLOPE_COUNT = 7; // 12, 18, 24, 30, 36, 42, 48 dB per octave

struct PassCode {
    PassRow row;
    int characteristic;
    int slope;
};

// Finds a code in the high-pass row, then in the low-pass row.
bool pass_code_decode(PassFilterCode code, PassCode* out);
// Finds a code in one row only.
bool pass_code_decode_in_row(PassRow row, PassFilterCode code, PassCode* out);
PassFilterCode pass_code_of(PassRow row, int characteristic, int slope);

// English display texts ("BUTTER\nWORTH", "12dB"); "" for an index out of range.
const char* pass_characteristic_name(int characteristic);
const char* pass_slope_name(int slope);
bool pass_slope_selectable(int slope);

// FILTER (step_slope false) cycles the characteristic, SLOPE moves to the
// next selectable slope with wrap-around; a code not in the row gives the
// row's default (8 high-pass, 9 low-pass).
PassFilterCode pass_code_step(PassRow row, PassFilterCode current, bool step_slope, int direction);
