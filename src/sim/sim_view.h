// What one connection sees of its own: the media module's client words.
// Each connection has its own identity (5208 to 5211) and its own claim
// flag (5212); the owner's identity (5204 to 5207) is one for the whole
// mixer. A value a connection writes here is answered to it alone and never
// reported to the others.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

inline constexpr ParamId SIM_VIEW_FIRST = 5208;
inline constexpr int SIM_VIEW_COUNT = 5; // identity words, then the claim flag

struct SimView {
    std::uint16_t values[SIM_VIEW_COUNT] = {};
};

constexpr bool sim_view_holds(unsigned id) {
    return id >= SIM_VIEW_FIRST && id < SIM_VIEW_FIRST + SIM_VIEW_COUNT;
}

// A fresh view: the identity numbers connections in the order they came,
// the claim is clear.
inline void sim_view_init(SimView& v, unsigned number) {
    v = SimView{};
    v.values[0] = static_cast<std::uint16_t>(number & 0x7FFF);
}
