// The factory reset a surface asks for by writing 0x55AA to identifier 55.
// The write is acknowledged as any other; after the reset delay every value
// goes back to the one at start, the password to the one given at start, the
// text keys to their defaults and the surface lock to 0, and every surface
// hears "CMD=RESET\nRESULT=OK" in a text set reply. The fault switch makes
// it fail or never end. A resend while one is pending starts no other.
#pragma once

#include "core/params/param_id.h"
#include "sim/sim_mixer.h"

#include <cstdint>

inline constexpr ParamId SIM_RESET_ID = 55;
inline constexpr std::uint16_t SIM_RESET_WORD = 0x55AA;

// The fault named name, or -1.
int sim_reset_fault_find(const char* name);
// A surface wrote value to id (as the mixer keeps it): the reset word starts
// a reset unless one is pending.
void sim_reset_written(SimMixer& m, unsigned id, std::uint16_t value, std::uint32_t now);
// Time passing: a reset that falls due ends as its fault says, and every
// surface hears of it through everyone.
void sim_reset_tick(SimMixer& m, std::uint32_t now, SimSendFn everyone, void* user);
