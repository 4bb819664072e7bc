#include "core/eq/eq_pass.h"

#include <algorithm>
#include <cmath>

namespace {

// Section kinds: a first-order section or a second-order one with a quality
// factor from QUALITY.
enum Section : signed char {
    F,
    Q2,
    QB,
    Q3,
    Q4A,
    Q4B,
    Q5A,
    Q5B,
    Q6A,
    Q6B,
    Q6C,
    Q7A,
    Q7B,
    Q7C,
    Q8A,
    Q8B,
    Q8C,
    Q8D,
    SECTION_KIND_COUNT
};

// High-pass and low-pass quality factors; the mixer uses slightly different
// constants for the two directions, with exactly these digits.
constexpr double QUALITY[SECTION_KIND_COUNT][2] = {
    {0, 0}, // F has none
    {0.707106544800711, 0.7071446287005226},
    {0.5773504926818718, 0.5774155654292669},
    {0.9999992045996837, 0.9997589510477013},
    {1.3065644940070889, 1.3067514717803075},
    {0.5411964065845227, 0.5411366136198881},
    {1.6180339888271817, 1.6180339888271817},
    {0.6180339887902606, 0.6180339887902606},
    {0.5176381882164414, 0.5175921050402528},
    {0.707106544800711, 0.7071446287005226},
    {1.931851489633714, 1.9314301856396467},
    {2.246979603823764, 2.246979603823764},
    {0.8019377357999808, 0.8019377357999808},
    {0.5549581321144866, 0.5549581321144866},
    {0.5097956299341924, 0.509862408694738},
    {0.6013447988467182, 0.6013821034084735},
    {0.8999759830684372, 0.9000991248190391},
    {2.5629186436560953, 2.563485122055519},
};

struct Cascade {
    signed char count; // -1: the code names no filter
    Section sections[PASS_SECTIONS_MAX];
};

constexpr int CODE_FIRST = 8;
constexpr int CODE_LAST = 69;
constexpr Cascade NONE{-1, {}};

// One cascade per high-pass/low-pass pair of codes, from 8/9 up to 68/69.
constexpr Cascade CASCADES[(CODE_LAST - CODE_FIRST + 1) / 2] = {
    {1, {Q2}},                 // 8/9 Butterworth 12 dB
    {1, {QB}},                 // 10/11 Bessel 12 dB
    {2, {F, F}},               // 12/13 Linkwitz-Riley 12 dB
    {2, {F, Q3}},              // 14/15 Butterworth 18 dB
    {2, {F, QB}},              // 16/17 Bessel 18 dB
    {2, {F, Q2}},              // 18/19 Linkwitz-Riley 18 dB
    {2, {Q4A, Q4B}},           // 20/21 Butterworth 24 dB
    {2, {QB, QB}},             // 22/23 Bessel 24 dB
    {2, {Q2, Q2}},             // 24/25 Linkwitz-Riley 24 dB
    {4, {Q8A, Q8B, Q8C, Q8D}}, // 26/27 Butterworth 48 dB
    {4, {QB, QB, QB, QB}},     // 28/29 Bessel 48 dB
    {4, {Q4A, Q4B, Q4A, Q4B}}, // 30/31 Linkwitz-Riley 48 dB
    NONE,                      // 32/33
    NONE,                      // 34/35
    NONE,                      // 36/37
    NONE,                      // 38/39
    {1, {F}},                  // 40/41 6 dB
    {1, {F}},                  // 42/43 6 dB
    {1, {F}},                  // 44/45 6 dB
    {3, {F, Q5A, Q5B}},        // 46/47 Butterworth 30 dB
    {3, {F, QB, QB}},          // 48/49 Bessel 30 dB
    {3, {F, Q2, Q3}},          // 50/51 Linkwitz-Riley 30 dB
    {3, {Q6A, Q6B, Q6C}},      // 52/53 Butterworth 36 dB
    {3, {QB, QB, QB}},         // 54/55 Bessel 36 dB
    {4, {F, F, Q3, Q3}},       // 56/57 Linkwitz-Riley 36 dB
    {4, {F, Q7A, Q7B, Q7C}},   // 58/59 Butterworth 42 dB
    {4, {F, QB, QB, QB}},      // 60/61 Bessel 42 dB
    {4, {F, Q3, Q4A, Q4B}},    // 62/63 Linkwitz-Riley 42 dB
    {0, {}},                   // 64/65 flat
    {0, {}},                   // 66/67 flat
    {0, {}},                   // 68/69 flat
};

const Cascade& cascade_of(PassFilterCode code) {
    if (code < CODE_FIRST || code > CODE_LAST) return NONE;
    return CASCADES[(code - CODE_FIRST) / 2];
}

Biquad first_order(bool low, double sn, double cs) {
    const double k = cs / (1 + sn);
    const double b = low ? (1 - k) / 2 : (1 + k) / 2;
    return {b, low ? b : -b, 0, -k, 0};
}

Biquad second_order(bool low, double q, double sn, double cs) {
    const double alpha = 0.5 * sn / q;
    const double a0 = 1 + alpha;
    const double b = (low ? 1 - cs : 1 + cs) / a0;
    return {0.5 * b, low ? b : -b, 0.5 * b, -2 * cs / a0, (1 - alpha) / a0};
}

void fill(std::span<CentiDb> out, CentiDb v) {
    std::fill(out.begin(), out.end(), v);
}

} // namespace

int pass_filter_sections(PassFilterCode code, double freq_hz, Biquad out[PASS_SECTIONS_MAX]) {
    const Cascade& c = cascade_of(code);
    const bool low = (code & 1) != 0;
    const double w0 = freq_hz * EQ_TWO_PI / EQ_SAMPLE_RATE;
    const double sn = std::sin(w0), cs = std::cos(w0);
    for (int i = 0; i < c.count; ++i) {
        const Section s = c.sections[i];
        out[i] = s == F ? first_order(low, sn, cs) : second_order(low, QUALITY[s][low], sn, cs);
    }
    return c.count;
}

bool pass_filter_is_off(PassRow kind, double freq_hz) {
    return kind == PASS_ROW_LOW ? freq_hz >= 20001 : freq_hz <= static_cast<double>(19.6f);
}

PassCurve eq_curve_pass(PassRow kind, PassFilterCode code, double freq_hz, const EqGrid& grid,
                        std::span<CentiDb> out) {
    if (pass_filter_is_off(kind, freq_hz)) {
        fill(out, 0);
        return PASS_CURVE_OFF;
    }
    Biquad sections[PASS_SECTIONS_MAX];
    const int count = pass_filter_sections(code, freq_hz, sections);
    if (count <= 0 || grid.freq.empty()) {
        fill(out, 0);
        return count < 0 ? PASS_CURVE_UNKNOWN : count == 0 ? PASS_CURVE_FLAT : PASS_CURVE_FILTER;
    }
    eq_curve_sections(sections, count, grid, out);
    return PASS_CURVE_FILTER;
}
