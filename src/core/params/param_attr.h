// Per-identifier attributes: which channel and slot an identifier belongs to
// and its value kind. A constant table built at compile time.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

using ValueKind = std::uint8_t;

struct ParamAttr {
    std::uint8_t channel_index;
    ChannelType channel_type;
    std::uint8_t slot;
    ValueKind kind;
};

ParamAttr param_attr(unsigned id); // {0, 0, 0, 0} for identifiers outside the space
inline std::uint8_t param_channel_index(unsigned id) {
    return param_attr(id).channel_index;
}
inline ChannelType param_channel_type(unsigned id) {
    return param_attr(id).channel_type;
}
inline std::uint8_t param_slot(unsigned id) {
    return param_attr(id).slot;
}
inline ValueKind param_kind(unsigned id) {
    return param_attr(id).kind;
}

// The value kind of a slot of a channel family, or -1 when the family has no
// attribute record for that slot.
int param_slot_kind(ChannelType type, unsigned slot);
