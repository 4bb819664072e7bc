// What the simulated mixer holds of a factory reset: the one asked for and
// when it falls due, and the fault that decides how it ends.
#pragma once

#include <cstdint>

enum SimResetFault {
    SIM_RESET_FAULT_OFF,   // the mixer is restored and every surface hears so
    SIM_RESET_FAULT_NEVER, // nothing is restored and nobody hears of it again
    SIM_RESET_FAULT_FAIL,  // nothing is restored and every surface hears it failed
    SIM_RESET_FAULTS
};

// As in --reset-fault NAME and 'reset-fault NAME'.
inline constexpr const char* SIM_RESET_FAULT_NAMES[SIM_RESET_FAULTS] = {"off", "never", "fail"};

struct SimReset {
    SimResetFault fault = SIM_RESET_FAULT_OFF;
    bool pending = false;
    std::uint32_t due = 0; // milliseconds of the monotonic clock
};
