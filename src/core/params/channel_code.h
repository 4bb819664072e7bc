// One-byte channel codes: inputs 0-33, effect returns 34-37, buses 38-55,
// DCA groups 56-63. Group membership masks and channel names are indexed by
// these codes.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

using ChannelCode = std::uint8_t;
inline constexpr int CHANNEL_CODE_COUNT = 64;
inline constexpr ChannelCode CODE_FIRST_EFFECT = 34;
inline constexpr ChannelCode CODE_FIRST_BUS = 38;
inline constexpr ChannelCode CODE_FIRST_DCA = 56;

struct ChannelRef {
    ChannelType type; // 0: no channel
    std::uint8_t index;
};

// The code of a channel; 0 for families without codes.
unsigned channel_code(ChannelType type, unsigned index);
// The channel behind a code; false for codes above 63 and for the codes of
// buses 14 and 15, which hold no channel.
bool channel_of_code(unsigned code, ChannelRef* out);
