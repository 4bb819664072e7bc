// The twelve channel colours (and "none"), shown on a channel's name button
// wherever the channel appears. The colour is a device parameter per
// channel code.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

inline constexpr int CHANNEL_COLOUR_COUNT = 13;          // 0: no colour
inline constexpr ParamId ID_CHANNEL_COLOUR_FIRST = 5131; // + channel code

// The RGB565 colour of an index; entry 0 for indices above 12.
std::uint16_t channel_colour(unsigned index);
inline ParamId channel_colour_id(unsigned code) {
    return static_cast<ParamId>(ID_CHANNEL_COLOUR_FIRST + code);
}
// The channel code of a colour identifier, or -1.
int channel_colour_code(unsigned id);
