// What one connection keeps of its own. The media module's client words:
// each connection has its own identity (5208 to 5211) and its own claim
// flag (5212); the owner's identity (5204 to 5207) is one for the whole
// mixer. A value a connection writes here is answered to it alone and never
// reported to the others. And its scene traffic: the slot it is importing,
// staged until it commits it (made on its first import write, so that only
// importing connections carry one), and its last scene request.
#pragma once

#include "core/params/param_id.h"
#include "sim/sim_fault.h"
#include "sim/sim_scene_slot.h"

#include <cstdint>
#include <memory>

inline constexpr ParamId SIM_VIEW_FIRST = 5208;
inline constexpr int SIM_VIEW_COUNT = 5; // identity words, then the claim flag

struct SimView {
    std::uint16_t values[SIM_VIEW_COUNT] = {};
    std::unique_ptr<SimSceneStage> stage;
    SimRepeat repeat;
};

constexpr bool sim_view_holds(unsigned id) {
    return id >= SIM_VIEW_FIRST && id < SIM_VIEW_FIRST + SIM_VIEW_COUNT;
}

// A fresh view: the identity numbers connections in the order they came,
// the claim is clear, nothing is staged.
inline void sim_view_init(SimView& v, unsigned number) {
    v = SimView{};
    v.values[0] = static_cast<std::uint16_t>(number & 0x7FFF);
}
