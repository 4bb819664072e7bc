// The standard-input commands that set how the mixer takes a surface's
// settings: how a factory reset ends, whether a forced lock locks, and the
// networks its Wi-Fi scan finds.
#pragma once

#include "sim/sim_command.h"
#include "sim/sim_mixer.h"

// Runs a parsed SIM_CMD_RESET_FAULT, SIM_CMD_FORCELOCK_IGNORE,
// SIM_CMD_WLAN_ADD or SIM_CMD_WLAN_CLEAR and answers it with one line on
// standard output. A network's name is not printed: it may hold a line feed.
void sim_settings_command(SimMixer& m, const SimCommand& c);
