// The standard-input commands of the media module: the disk plugged in and
// pulled out, Bluetooth paired, silence, and the fault switches.
#pragma once

#include "sim/sim_command.h"
#include "sim/sim_mixer.h"

#include <cstdint>

// Runs a parsed SIM_CMD_MEDIA or SIM_CMD_MEDIA_FAULT, tells the surfaces
// through everyone (none: only stored), and answers with one line on
// standard output; refused when the mixer has no media module.
void sim_media_command(SimMixer& m, const SimCommand& c, std::uint32_t now, SimSendFn everyone,
                       void* user);
