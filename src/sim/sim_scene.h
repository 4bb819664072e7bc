// Scene traffic of the simulated mixer: calls and saves, and the transfers
// that export a slot (its values, texts and name) or import one. An import
// is staged per connection and replaces the slot only when that connection
// commits it. Every request passes the scene fault switches first.
#pragma once

#include "core/scene/scene_transfer.h"
#include "sim/sim_mixer.h"

#include <cstdint>

// Handles one whole, checked frame of scene traffic (a call, a save or a
// transfer) from the surface out replies to. A request whose length or
// numbers are wrong is ignored.
void sim_scene_handle(SimMixer& m, const std::uint8_t* frame, int n, const SimOut& out);
