/*
 * Converts raw 16-bit parameter words to engineering values and back, and to and from positions 0
 * to 100 on a control. DESCS gives each kind its scale and range in step units, and
 * value_kind_effective sends unused or out-of-range kinds to kind 0. value_to_eng and eng_to_value
 * hold each kind's encoding: offsets, sign bits and a tenths flag. value_table supplies ascending
 * tables, built at compile time, for non-linear kinds. value_position and value_from_position
 * combine the two: table kinds move by table index, other kinds by descriptor range.
 */
#include "core/params/value_kind.h"

#include <array>
#include <cmath>

namespace {

// A scale of 0 is the mark that value_kind_effective tests when it sends a kind to descriptor 0.
constexpr ValueDesc UNUSED{0, 0, 0, 0, 0, nullptr, 0, {0, 0}};

// Indexed by kind, with VALUE_KIND_COUNT entries. Ranges are in step units, so kind 15's scale of
// 10 and range of -1200 to 100 mean -120.0 to +10.0 dB.
constexpr ValueDesc DESCS[VALUE_KIND_COUNT] = {
    {1, 1, 0, 65535, 0, nullptr, 0, {0, 0}},    // 0 plain word
    {1, 1, 0, 1, 0, nullptr, 100, {0, 0}},      // 1 switch
    {1, 1, -100, 100, 0, nullptr, 0, {0, 0}},   // 2 pan, balance
    {1, 1, 0, 60, 0, nullptr, 5, {0, 0}},       // 3 input gain
    {10, 1, 0, 100, 1, "ms", 1, {0, 0}},        // 4 0.0 .. 10.0 ms
    {1, 1, -80, 0, 0, "dB", 5, {0, 0}},         // 5 -80 .. 0 dB, stored negated
    {1, 1, 3, 200, 0, "mS", 0, {0, 0}},         // 6
    {1, 50, 0, 2000, 0, "mS", 0, {0, 0}},       // 7
    {1, 1, 0, 5, 0, nullptr, 0, {0, 0}},        // 8 choice of 2, 4, 6, 8, 16, 32
    {10, 1, -800, 0, 0, nullptr, 0, {0, 0}},    // 9
    {10, 5, -800, 0, 1, "dB", 5, {0, 0}},       // 10 threshold
    {10, 100, 30, 10000, 1, "mS", 1, {0, 0}},   // 11
    {100, 1, 100, 4100, 2, nullptr, 5, {0, 0}}, // 12 ratio
    {10, 500, 100, 50000, 0, "mS", 1, {0, 0}},  // 13
    {10, 1, 0, 200, 1, "dB", 0, {0, 0}},        // 14 level word 0 .. 20 dB
    {10, 1, -1200, 100, 1, "dB", 1, {0, 0}},    // 15 fader level word
    {10, 1, -1200, 0, 1, "dB", 1, {0, 0}},      // 16 send and solo level word
    {1, 1, 0, 65535, 0, nullptr, 100, {0, 0}},  // 17 high-pass type code
    {1, 1, 0, 65535, 0, nullptr, 100, {0, 0}},  // 18 low-pass type code
    {10, 1, 196, 200000, 0, "Hz", 0, {0, 0}},   // 19 high-pass frequency
    {10, 1, 197, 206000, 0, "Hz", 0, {0, 0}},   // 20 low-pass frequency
    {10, 1, 197, 200000, 0, "Hz", 0, {0, 0}},   // 21 EQ frequency
    {10, 1, -120, 120, 1, "dB", 0, {0, 0}},     // 22 EQ gain
    {100, 1, 60, 2808, 2, nullptr, 0, {0, 0}},  // 23 EQ width
    {10, 1, 197, 200000, 0, "Hz", 0, {0, 0}},   // 24 graphic EQ frequency
    {10, 1, -120, 120, 1, "dB", 0, {0, 0}},     // 25 graphic EQ gain
    {100, 1, 60, 2808, 2, nullptr, 0, {0, 0}},  // 26 graphic EQ width
    {1, 1, 1, 32, 0, nullptr, 0, {0, 0}},       // 27 effect type
    UNUSED,
    UNUSED,
    UNUSED,
    UNUSED,                               // 28 .. 31
    {1, 1, 1, 32, 0, nullptr, 0, {0, 0}}, // 32 effect button 1 .. 32
    UNUSED,
    UNUSED,
    UNUSED,
    UNUSED,
    UNUSED,                               // 33 .. 37
    {10, 1, 0, 400, 1, "mS", 1, {0, 0}},  // 38 delay
    {1, 1, 0, 1, 0, nullptr, 50, {0, 0}}, // 39 polarity
    UNUSED,
    UNUSED,
    UNUSED,                                // 40 .. 42
    {1, 1, 0, 100, 0, nullptr, 5, {0, 0}}, // 43 0 .. 100
    {1, 1, 0, 15, 0, nullptr, 1, {0, 0}},  // 44 lamp brightness
};

// Round half away from zero on positive numbers, usable at compile time.
constexpr double round_pos(double x) {
    // Casting to long truncates toward zero, so adding 0.5 rounds only nonnegative input. For
    // example, 20.6 + 0.5 gives 21.
    return static_cast<double>(static_cast<long>(x + 0.5));
}

// 19.6 (high-pass off), the 236-entry frequency series, 20600 (low-pass off).
constexpr std::array<float, 238> build_frequencies() {
    std::array<float, 238> t{};
    t[0] = 19.6f;
    t[1] = 19.7f;
    double x = 20.0;
    // x starts at 20 and grows 3 percent per entry, filling t[2] to t[235]. While x is under 100
    // each entry keeps one decimal (20.0, 20.6, 21.2); from 100 up each entry is a whole number.
    for (int k = 0; k < 234; ++k) {
        // Three significant digits below 1000 Hz, whole hertz from there.
        const double r = x < 100 ? round_pos(x * 10) / 10 : round_pos(x);
        t[2 + k] = static_cast<float>(r);
        x *= 1.03;
    }
    t[236] = 20000.0f;
    t[237] = 20600.0f;
    return t;
}

// Entry i is first + i * step. GAIN runs from 0 to 63, and THRESHOLD from -80 to 0 in steps of
// 0.5.
template <int N> constexpr std::array<float, N> build_linear(double first, double step) {
    std::array<float, N> t{};
    for (int i = 0; i < N; ++i)
        t[i] = static_cast<float>(first + i * step);
    return t;
}

constexpr std::array<float, 238> FREQUENCIES = build_frequencies();
constexpr std::array<float, 64> GAIN = build_linear<64>(0, 1);
constexpr std::array<float, 161> THRESHOLD = build_linear<161>(-80, 0.5);
// EQ gain -12.0 .. +12.0 in tenths, each the nearest float to the decimal.
constexpr std::array<float, 241> build_eq_gain() {
    // Entry i is (i - 120) / 10, so index 0 is -12.0, index 120 is 0.0 and index 240 is +12.0.
    std::array<float, 241> t{};
    for (int i = 0; i < 241; ++i)
        t[i] = static_cast<float>((i - 120) / 10.0);
    return t;
}
constexpr std::array<float, 241> EQ_GAIN = build_eq_gain();

constexpr float EQ_WIDTH[67] = {
    0.6f,    0.636f,  0.674f,  0.714f,  0.757f,  0.802f,  0.851f,  0.902f,  0.956f,  1.0f,
    1.074f,  1.138f,  1.207f,  1.279f,  1.356f,  1.437f,  1.524f,  1.615f,  1.712f,  1.815f,
    1.924f,  2.039f,  2.162f,  2.291f,  2.429f,  2.575f,  2.729f,  2.893f,  3.067f,  3.251f,
    3.446f,  3.652f,  3.872f,  4.104f,  4.351f,  4.611f,  4.888f,  5.181f,  5.492f,  5.822f,
    6.171f,  6.541f,  6.934f,  7.35f,   7.791f,  8.258f,  8.754f,  9.279f,  9.836f,  10.427f,
    11.052f, 11.715f, 12.418f, 13.163f, 13.953f, 14.79f,  15.678f, 16.618f, 17.615f, 18.672f,
    19.792f, 20.98f,  22.239f, 23.573f, 24.988f, 26.487f, 28.076f,
};

// The first 49 entries (-120 .. 0 dB) double as the send law.
constexpr float FADER[61] = {
    -120.0f, -110.0f, -100.0f, -90.0f, -80.0f, -70.0f, -60.0f, -50.0f, -48.3f, -46.7f, -45.0f,
    -43.3f,  -41.7f,  -40.0f,  -38.6f, -37.1f, -35.7f, -34.3f, -32.9f, -31.4f, -30.0f, -28.3f,
    -26.7f,  -25.0f,  -23.3f,  -21.7f, -20.0f, -18.3f, -16.7f, -15.0f, -13.3f, -11.7f, -10.0f,
    -9.3f,   -8.6f,   -7.9f,   -7.1f,  -6.4f,  -5.7f,  -5.0f,  -4.4f,  -3.9f,  -3.3f,  -2.8f,
    -2.2f,   -1.7f,   -1.1f,   -0.6f,  0.0f,   0.7f,   1.4f,   2.1f,   2.9f,   3.6f,   4.3f,
    5.0f,    6.0f,    7.0f,    8.0f,   9.0f,   10.0f,
};

constexpr float RATIO[41] = {
    1.0f, 1.03f, 1.05f, 1.07f, 1.1f, 1.15f, 1.2f, 1.25f, 1.3f,  1.35f, 1.4f,  1.5f,  1.6f,  1.7f,
    1.8f, 1.9f,  2.0f,  2.3f,  2.5f, 2.7f,  3.0f, 3.3f,  3.5f,  3.7f,  4.0f,  4.3f,  4.5f,  4.7f,
    5.0f, 5.3f,  5.5f,  5.7f,  6.0f, 7.0f,  8.0f, 10.0f, 12.0f, 16.0f, 20.0f, 40.0f, 60.0f,
};

// A double to a raw word the way a 16-bit target stores an integer: the low
// 16 bits of the truncated value. NaN and huge values cannot invoke undefined
// behaviour.
std::uint16_t to_word(double x) {
    // x == x fails only for NaN. Clamping to the 32-bit range keeps the int64 conversion defined,
    // and the mask then wraps: -1 gives 0xFFFF and 70000 gives 4464.
    if (!(x == x)) return 0;
    if (x > 2147483647.0) x = 2147483647.0;
    if (x < -2147483648.0) x = -2147483648.0;
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(x) & 0xFFFF);
}

// Saturates instead of wrapping. Negative or NaN input gives 0, anything above 65535 gives 0xFFFF,
// and fractions are truncated.
std::uint16_t clamp_word(double x) {
    if (!(x >= 0)) return 0;
    return x > 65535.0 ? 0xFFFF : static_cast<std::uint16_t>(x);
}

} // namespace

// A kind keeps its own number when its descriptor has a nonzero scale. Kinds 28 to 31, the other
// unused kinds and kinds above 44 fall back to the plain word.
unsigned value_kind_effective(unsigned kind) {
    if (kind >= VALUE_KIND_COUNT || DESCS[kind].scale == 0) return 0;
    return kind;
}

const ValueDesc& value_desc(unsigned kind) {
    return DESCS[value_kind_effective(kind)];
}

ValueTable value_table(unsigned kind) {
    switch (kind) {
    case 3:
        return {GAIN.data(), 64};
    case 10:
        return {THRESHOLD.data(), 161};
    case 12:
        return {RATIO, 41};
    case 15:
        return {FADER, 61};
    case 16:
        return {FADER, 49};
    case 19:
        return {FREQUENCIES.data(), 237};
    case 20:
        return {FREQUENCIES.data() + 1, 237};
    case 21:
    case 24:
        return {FREQUENCIES.data() + 1, 236};
    case 22:
    case 25:
        return {EQ_GAIN.data(), 241};
    case 23:
    case 26:
        return {EQ_WIDTH, 67};
    default:
        return {nullptr, 0};
    }
}

// For pan, raw 100 is the centre. The 0.001 added away from zero lets eng_to_value's truncation
// return the same word: raw 130 gives 30.001 and raw 70 gives -30.001.
double value_to_eng(unsigned kind, std::uint16_t v) {
    switch (value_kind_effective(kind)) {
    case 2:
        if (v > 100) return v - 100 + 0.001;
        if (v < 100) return v - 100.0 - 0.001;
        return 0.0;
    case 4:
    case 11:
    case 13:
        return v / 10.0;
    case 5:
        return -static_cast<double>(v);
    case 9:
    case 38:
        return static_cast<std::int16_t>(v) / 10.0;
    // Kind 10 uses sign and magnitude. Bit 15 marks a negative value, so 0x8000 | 200 reads -20.0.
    case 10:
        return (v & 0x8000) ? -(v & 0x7FFF) / 10.0 : v / 10.0;
    case 12:
    case 23:
    case 26:
        return v / 100.0;
    case 14:
    case 15:
    case 16:
        // Level words drop their two switch bits and subtract 1200 tenths. Raw 1200 is 0.0 dB and
        // raw 1140 is -6.0 dB.
        return ((v & LEVEL_MASK) - 1200) / 10.0;
    case 19:
    case 20:
    case 21:
    case 24:
        // Bit 15 flags tenths of a hertz, so 0x8000 | 196 reads 19.6. A word without that bit is
        // in whole hertz.
        return (v & FREQ_TENTHS) ? (v & 0x7FFF) / 10.0 : v;
    case 22:
    case 25:
        // EQ gain is offset by 500 tenths, so raw 620 is +12.0 dB.
        return (v - 500) / 10.0;
    default:
        return v;
    }
}

// Rounds to the kind's resolution and reverses value_to_eng. Most kinds wrap through to_word,
// while frequencies and EQ gain saturate through clamp_word.
std::uint16_t eng_to_value(unsigned kind, double x) {
    switch (value_kind_effective(kind)) {
    case 2:
        if (x > 0) return to_word(std::trunc(x + 0.001) + 100);
        if (x < 0) return to_word(std::trunc(x - 0.001) + 100);
        return 100;
    case 4:
    case 9:
    case 11:
    case 13:
    case 38:
        return to_word(std::round(x * 10));
    case 5:
        return to_word(-std::round(x));
    case 10: {
        const double r = std::round(x * 10);
        // A negative threshold keeps its magnitude in the low 15 bits under bit 15, so -20.0
        // becomes 0x8000 | 200.
        return r >= 0 ? to_word(r) : static_cast<std::uint16_t>(0x8000 | (to_word(-r) & 0x7FFF));
    }
    case 12:
    case 23:
    case 26:
        return to_word(std::round(x * 100));
    case 14:
    case 15:
    case 16:
        // The result has no switch bits set, and level_word_with merges a level into a word whose
        // switches must be kept. Example: -6.0 dB gives 1140.
        return to_word(std::round(x * 10) + 1200);
    case 19:
    case 20:
    case 21:
    case 24:
        if (x < 0) return 0;
        if (x < 100)
            return static_cast<std::uint16_t>(clamp_word(std::round(x * 10)) | FREQ_TENTHS);
        return clamp_word(std::round(x));
    case 22:
    case 25:
        return clamp_word(std::round(x * 10) + 500);
    default:
        // The remaining kinds, including kind 8's choice index, truncate toward zero.
        return to_word(std::trunc(x));
    }
}

// Clamps to the end entries, then walks the ascending table for the pair around x and takes the
// closer entry, the upper one on a tie. Example on the fader table: -1.0 lies between -1.1 and
// -0.6 and is nearer the lower, so the result is index 46.
int value_table_nearest(ValueTable t, double x) {
    if (t.count <= 0) return -1;
    if (x <= t.values[0]) return 0;
    if (x >= t.values[t.count - 1]) return t.count - 1;
    for (int i = 1; i < t.count; ++i) {
        const double lo = t.values[i - 1], hi = t.values[i];
        if (lo <= x && x <= hi) return (hi - x > x - lo) ? i - 1 : i;
    }
    return 0; // only a NaN gets here
}

int value_table_index(unsigned kind, double x) {
    return value_table_nearest(value_table(kind), x);
}

// Kind 8 is returned raw as its choice index. Other kinds scale the engineering value, so kind 15
// raw 1140 gives -60.
std::int32_t value_units(unsigned kind, std::uint16_t raw) {
    if (kind == 8) return raw;
    const double u = std::round(value_to_eng(kind, raw) * value_desc(kind).scale);
    return static_cast<std::int32_t>(u);
}

// Kind 8 clamps the index to 0 to 5 before reading the choice, so 7 gives 32. value_desc never
// returns a descriptor with scale 0, so the division is defined.
double value_from_units(unsigned kind, std::int32_t units) {
    if (kind == 8) {
        const int i = units < 0 ? 0 : units > 5 ? 5 : units;
        return VALUE_CHOICES_KIND8[i];
    }
    return static_cast<double>(units) / value_desc(kind).scale;
}

namespace {
// Lists the kinds whose control position follows the table index. Kind 3 has a table but is
// positioned linearly by its descriptor.
bool is_position_table_kind(unsigned kind) {
    return kind == 10 || kind == 12 || kind == 15 || kind == 16 || (kind >= 19 && kind <= 26);
}
} // namespace

// Example: fader raw 1200 is 0.0 dB, index 48 of 61, so position 48 * 100 / 60 = 80. Pan raw 150
// is 50 units, so position (50 + 100) * 100 / 200 = 75. 64-bit arithmetic keeps wide ranges from
// overflowing.
int value_position(unsigned kind, std::uint16_t raw) {
    std::int64_t pos = 0;
    if (is_position_table_kind(kind)) {
        const ValueTable t = value_table(kind);
        pos = static_cast<std::int64_t>(value_table_nearest(t, value_to_eng(kind, raw))) * 100 /
              (t.count - 1);
    } else {
        const ValueDesc& d = value_desc(kind);
        if (d.min == d.max) return 0;
        pos = (static_cast<std::int64_t>(value_units(kind, raw)) - d.min) * 100 / (d.max - d.min);
    }
    // A value outside its kind's range (a device may report one) still sits
    // on the control.
    return pos < 0 ? 0 : pos > 100 ? 100 : static_cast<int>(pos);
}

// Truncates the fraction to a table index, clamps the index (NaN becomes 0) and encodes that
// entry, so every result lies on a table value. Example: fader at 0.5 gives index 30, -13.3 dB,
// raw 1067.
std::uint16_t value_from_position(unsigned kind, double fraction) {
    const ValueTable t = value_table(kind);
    if (t.count == 0) return 0;
    double i = std::trunc((t.count - 1) * fraction);
    if (!(i >= 0)) i = 0;
    if (i > t.count - 1) i = t.count - 1;
    return eng_to_value(kind, t.values[static_cast<int>(i)]);
}
