// The standard-input commands that look at and seed the scene slots and
// set the scene fault switches.
#pragma once

#include "sim/sim_command.h"
#include "sim/sim_mixer.h"

// Runs a parsed SIM_CMD_SCENE or SIM_CMD_SCENE_FAULT and answers it with
// one line on standard output.
void sim_scene_command(SimMixer& m, const SimCommand& c);
