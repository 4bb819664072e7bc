/*
 * Maps between high-pass and low-pass filter-type codes and their characteristic and slope through
 * one table, in which a low-pass code is the high-pass code plus one. Decoding searches that
 * table, names come from index-checked text tables, and stepping decodes the current code, moves
 * its characteristic or slope, then encodes again.
 */
#include "core/eq/pass_filter_code.h"

namespace {

// High-pass codes by slope and characteristic; the low-pass code is one more.
constexpr int HIGH_PASS_CODES[PASS_SLOPE_COUNT][PASS_CHARACTERISTIC_COUNT] = {
    {8, 10, 12}, {14, 16, 18}, {20, 22, 24}, {46, 48, 50}, {52, 54, 56}, {58, 60, 62}, {26, 28, 30},
};
// Only the 12 dB and 24 dB slopes can be stepped to.
constexpr bool SELECTABLE[PASS_SLOPE_COUNT] = {true, false, true, false, false, false, false};
constexpr const char* CHARACTERISTIC_NAMES[PASS_CHARACTERISTIC_COUNT] = {"BUTTER\nWORTH", "BESSEL",
                                                                         "LINKWITZ\n-RILEY"};
constexpr const char* SLOPE_NAMES[PASS_SLOPE_COUNT] = {"12dB", "18dB", "24dB", "30dB",
                                                       "36dB", "42dB", "48dB"};

} // namespace

// Has no range check, so both indices must lie within the table; low-pass Bessel 24 dB gives 22 +
// 1 = 23.
PassFilterCode pass_code_of(PassRow row, int characteristic, int slope) {
    return HIGH_PASS_CODES[slope][characteristic] + (row == PASS_ROW_LOW ? 1 : 0);
}

// A linear search over all 21 pairs; no two table entries share a code, so the first match is the
// only one.
bool pass_code_decode_in_row(PassRow row, PassFilterCode code, PassCode* out) {
    for (int s = 0; s < PASS_SLOPE_COUNT; ++s) {
        for (int c = 0; c < PASS_CHARACTERISTIC_COUNT; ++c) {
            if (pass_code_of(row, c, s) == code) {
                *out = {row, c, s};
                return true;
            }
        }
    }
    return false;
}

bool pass_code_decode(PassFilterCode code, PassCode* out) {
    return pass_code_decode_in_row(PASS_ROW_HIGH, code, out) ||
           pass_code_decode_in_row(PASS_ROW_LOW, code, out);
}

const char* pass_characteristic_name(int c) {
    return c >= 0 && c < PASS_CHARACTERISTIC_COUNT ? CHARACTERISTIC_NAMES[c] : "";
}

const char* pass_slope_name(int s) {
    return s >= 0 && s < PASS_SLOPE_COUNT ? SLOPE_NAMES[s] : "";
}

bool pass_slope_selectable(int s) {
    return s >= 0 && s < PASS_SLOPE_COUNT && SELECTABLE[s];
}

PassFilterCode pass_code_step(PassRow row, PassFilterCode current, bool step_slope, int direction) {
    PassCode pc;
    // A code outside the table, such as 40 or 64, falls back to the row's 12 dB Butterworth.
    if (!pass_code_decode_in_row(row, current, &pc)) return row == PASS_ROW_LOW ? 9 : 8;
    int c = pc.characteristic, s = pc.slope;
    if (!step_slope) {
        c += direction;
        // Wraps both ways, so stepping down from Butterworth gives Linkwitz-Riley.
        if (c < 0) c = PASS_CHARACTERISTIC_COUNT - 1;
        if (c >= PASS_CHARACTERISTIC_COUNT) c = 0;
    } else if (direction <= 0) {
        int next = -1;
        // Searches below the current slope, then from the top: from 24 dB down gives 12 dB, and
        // from 12 dB down wraps to 24 dB.
        for (int i = s - 1; i >= 0 && next < 0; --i)
            if (SELECTABLE[i]) next = i;
        for (int i = PASS_SLOPE_COUNT - 1; i >= 0 && next < 0; --i)
            if (SELECTABLE[i]) next = i;
        s = next;
    } else {
        int next = -1;
        // From 18 dB up gives 24 dB; from 24 dB up wraps round to 12 dB.
        for (int i = s + 1; i < PASS_SLOPE_COUNT && next < 0; ++i)
            if (SELECTABLE[i]) next = i;
        for (int i = 0; i < PASS_SLOPE_COUNT && next < 0; ++i)
            if (SELECTABLE[i]) next = i;
        s = next;
    }
    return pass_code_of(row, c, s);
}
