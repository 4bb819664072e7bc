// Scene traffic of the simulated mixer: calls and saves, and the transfers
// that export a slot (its values, texts and name) or import one. An import
// is staged per connection and replaces the slot only when that connection
// commits it. Every request passes the scene fault switches first.
#pragma once

#include "sim/sim_mixer.h"

#include <cstdint>

// The transfer messages. Each request starts with the scene number (1 to
// 16); counts are one byte, start identifiers two, values two each.
enum SimSceneMsg : std::uint8_t {
    SIM_MSG_SCENE_READ_VALUES = 90,  // scene, count, start -> the same, then the values
    SIM_MSG_SCENE_WRITE_VALUES = 91, // scene, count, start, values -> scene, 0, start
    SIM_MSG_SCENE_COMMIT = 92,       // scene -> scene
    SIM_MSG_SCENE_READ_TEXT = 93,    // scene, index -> scene, index, text
    SIM_MSG_SCENE_WRITE_TEXT = 94,   // scene, index, text -> scene, index
    SIM_MSG_SCENE_READ_NAME = 106,   // scene -> scene, name
    SIM_MSG_SCENE_WRITE_NAME = 107,  // scene, name -> scene
};

// Handles one whole, checked frame of scene traffic (a call, a save or a
// transfer) from the surface out replies to. A request whose length or
// numbers are wrong is ignored.
void sim_scene_handle(SimMixer& m, const std::uint8_t* frame, int n, const SimOut& out);
