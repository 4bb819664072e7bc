// A scene slot of the simulated mixer: every parameter value, 64 text
// entries and a name, as surfaces export and import them.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

inline constexpr int SIM_SCENES = 16; // slots 1 to 16
inline constexpr int SIM_SCENE_TEXTS = 64;
inline constexpr int SIM_SCENE_TEXT_SIZE = 32; // up to 31 bytes and a NUL

struct SimSceneSlot {
    std::uint16_t values[PARAM_COUNT];
    char texts[SIM_SCENE_TEXTS][SIM_SCENE_TEXT_SIZE];
    char name[SIM_SCENE_TEXT_SIZE];
};

// What one connection has written into a slot and not committed yet: a copy
// of the slot as it was when the connection began writing to it, with the
// connection's writes on top. Scene 0: nothing is staged.
struct SimSceneStage {
    int scene = 0;
    SimSceneSlot slot;
};
