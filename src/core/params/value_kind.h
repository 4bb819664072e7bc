// Value kinds: what a raw 16-bit parameter word means, its range and step,
// its engineering value (dB, Hz, ms, ratio) and its position on a control.
#pragma once

#include "core/params/param_attr.h"

#include <cstdint>

inline constexpr int VALUE_KIND_COUNT = 45;

struct ValueDesc {
    std::int32_t scale;    // step units per engineering unit; 0 marks an unused kind
    std::int32_t step;     // one linear step, in step units
    std::int32_t min, max; // range, in step units
    std::int32_t decimals; // digits after the point in the default text
    const char* unit;      // appended to the default text, or nullptr
    std::int32_t aux;      // carried unchanged
    std::int32_t reserved[2];
};

// The descriptor of a kind; descriptor 0 (a plain word) for kinds above 44
// and for unused kinds.
const ValueDesc& value_desc(unsigned kind);
inline const ValueDesc& param_desc(unsigned id) {
    return value_desc(param_kind(id));
}

// A kind's effective kind: the kind itself when it has a descriptor or its own
// rules, else 0.
unsigned value_kind_effective(unsigned kind);

// Level words (kinds 14, 15, 16): bits 0-13 hold the level, bits 14 and 15
// are two switches that travel in the same word. Level 0 is minus infinity.
inline constexpr std::uint16_t LEVEL_MASK = 0x3FFF;
inline constexpr std::uint16_t LEVEL_FLAGS = 0xC000;
inline constexpr std::uint16_t LEVEL_0DB = 1200;
inline constexpr bool value_kind_is_level(unsigned kind) {
    return kind == 14 || kind == 15 || kind == 16;
}
// A level word with its level replaced and its switches kept.
inline constexpr std::uint16_t level_word_with(std::uint16_t word, std::uint16_t level) {
    return static_cast<std::uint16_t>((word & ~LEVEL_MASK) | (level & LEVEL_MASK));
}
// A solo word is on while bit 14 is clear and its level is not 0.
inline constexpr bool solo_word_on(std::uint16_t word) {
    return !(word & 0x4000) && (word & LEVEL_MASK) != 0;
}
// Send words keep three switches in their top bits; the level is the rest.
inline constexpr std::uint16_t SEND_SWITCHES = 0xE000;

// Frequencies below 100 Hz travel in tenths of a hertz with bit 15 set.
inline constexpr std::uint16_t FREQ_TENTHS = 0x8000;

struct ValueTable {
    const float* values; // ascending engineering values
    int count;
};

// The table behind a non-linear kind (3, 10, 12, 15, 16, 19 to 26); count 0
// for other kinds.
ValueTable value_table(unsigned kind);

double value_to_eng(unsigned kind, std::uint16_t raw);
std::uint16_t eng_to_value(unsigned kind, double eng);

// Nearest entry of the kind's table (a tie goes up); -1 for kinds without one.
int value_table_index(unsigned kind, double eng);
int value_table_nearest(ValueTable t, double eng);

// The value in step units, and back to an engineering value. For kind 8 the
// units are the choice index and the engineering value is the choice.
std::int32_t value_units(unsigned kind, std::uint16_t raw);
double value_from_units(unsigned kind, std::int32_t units);

// Position 0 to 100 of a raw value on its control.
int value_position(unsigned kind, std::uint16_t raw);
// Raw value at a fraction 0.0 to 1.0 of a table kind's range; 0 for others.
std::uint16_t value_from_position(unsigned kind, double fraction);

// Kind 8: the choices by index 0 to 5.
inline constexpr int VALUE_CHOICES_KIND8[] = {2, 4, 6, 8, 16, 32};
