// The scene slots of the simulated mixer hold what a scene file holds
// (every parameter value, 64 text entries and a name), as surfaces export
// and import them.
#pragma once

#include "core/scene/scene_image.h"

inline constexpr int SIM_SCENES = 16; // slots 1 to 16

// What one connection has written into a slot and not committed yet: a copy
// of the slot as it was when the connection began writing to it, with the
// connection's writes on top. Scene 0: nothing is staged.
struct SimSceneStage {
    int scene = 0;
    SceneImage slot;
};
