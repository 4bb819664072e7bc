// The values the control port writes, held to what a page's controls could
// produce: a value outside its kind's range is clamped to the nearest end
// (keeping the two switch bits of a level word), and a position 0 to 1 maps
// onto the control the way a fader or knob of that kind moves.
#pragma once

#include "core/params/param_store.h"

#include <cstdint>

// raw held to the range of identifier id's kind; effect parameters to the
// range of their channel's effect type.
std::uint16_t osc_clamp_value(const ParamStore& s, unsigned id, std::uint16_t raw);

// The position of identifier id's current value on its control, 0 to 1:
// the step of a table control over its last step, or the place in a linear
// control's range.
float osc_position(const ParamStore& s, unsigned id);
// The value at the step nearest a position (held to 0 to 1) of identifier
// id's control; a level word keeps its current switch bits.
std::uint16_t osc_value_at(const ParamStore& s, unsigned id, float position);
