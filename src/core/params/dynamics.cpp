/*
 * Turns raw parameter words into the figures the gate and compressor editors show. It uses
 * value_to_eng, value_from_units and value_desc, and holds each result within a fixed range or its
 * kind's range.
 */
#include "core/params/dynamics.h"

#include "core/params/value_kind.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::int32_t dyn_gate_decay(std::uint16_t attack_raw, std::uint16_t decay_raw) {
    // The product is taken in 64 bits, and only its upper end is clamped.
    const std::int64_t decay = static_cast<std::int64_t>(value_to_eng(6, attack_raw)) *
                               static_cast<std::int64_t>(value_from_units(8, decay_raw));
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(decay, std::numeric_limits<std::int32_t>::max()));
}

double dyn_ratio(std::uint16_t raw) {
    return std::max(1.0, value_to_eng(12, raw));
}

int dyn_gain_reduction(std::uint16_t makeup_raw, int in_db, int out_db) {
    // The fraction is dropped before the clamp, so 4.9 dB shows as 4.
    const double reduction = std::trunc(value_to_eng(14, makeup_raw) +
                                        (static_cast<double>(in_db) - static_cast<double>(out_db)));
    return static_cast<int>(std::clamp(reduction, 0.0, 30.0));
}

double dyn_clamped_eng(unsigned kind, std::uint16_t raw) {
    const ValueDesc& d = value_desc(kind);
    const double lo = static_cast<double>(d.min) / d.scale;
    const double hi = static_cast<double>(d.max) / d.scale;
    return std::clamp(value_to_eng(kind, raw), lo, hi);
}

int dyn_rta_level(std::uint8_t byte) {
    if (byte < 9) return 0;
    // Byte 9 gives 0, 79 gives 98, and 80 gives 100. Every higher byte is held at 100.
    const std::int64_t level = (static_cast<std::int64_t>(byte) * 1476900 - 13292100) >> 20;
    return static_cast<int>(std::min<std::int64_t>(100, level));
}
