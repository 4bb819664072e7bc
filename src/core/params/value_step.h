// One step of a parameter's control up or down, from its current value.
#pragma once

#include "core/params/param_store.h"

#include <cstdint>

// Selector for level words (kinds 15, 16): 0 steps the level along the fader
// or send law, 1 sets (up) or clears bit 14, 2 does the same for bit 15.
// Selector for filter-type codes (kinds 17, 18): 1 steps the slope, any
// other value the characteristic.
inline constexpr int STEP_LEVEL = 0;
inline constexpr int STEP_BIT14 = 1;
inline constexpr int STEP_BIT15 = 2;
inline constexpr int STEP_FILTER_CHARACTERISTIC = 0;
inline constexpr int STEP_FILTER_SLOPE = 1;

// The raw value one step from the current value of id; the store is not
// changed. Identifiers outside the space give 0.
std::uint16_t value_step(const ParamStore& s, unsigned id, int direction, int selector);

// The effect type (slot 229) of the effect channel an effect parameter
// belongs to, as that channel shows it: 0 (undefined) for a type of the
// other channels' half.
int param_effect_type_of(const ParamStore& s, unsigned id);
