// The compressor meter word of the simulated mixer (METER_COMP_ID): for the
// selected channel, its own meter level as the compressor's input and, as
// the output, what a compressor with the channel's stored threshold, ratio
// and make-up gain makes of it.
#pragma once

#include "sim/sim_mixer.h"

#include <cstdint>

std::uint16_t sim_comp_meter(const SimMixer& m, std::uint32_t now_ms);
