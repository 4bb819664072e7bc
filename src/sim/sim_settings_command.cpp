/*
 * Runs the settings commands read on standard input: each case changes one piece of mixer state
 * and prints one line echoing it, and any other command kind is ignored without output.
 */
#include "sim/sim_settings_command.h"

#include <cstdio>

void sim_settings_command(SimMixer& m, const SimCommand& c) {
    switch (c.kind) {
    case SIM_CMD_RESET_FAULT:
        // c.index is used both as the fault and as an index into the names, so it must lie within
        // SIM_RESET_FAULT_NAMES.
        m.reset.fault = static_cast<SimResetFault>(c.index);
        std::printf("reset-fault %s\n", SIM_RESET_FAULT_NAMES[c.index]);
        break;
    case SIM_CMD_FORCELOCK_IGNORE:
        m.ignore_forcelock = c.level != 0;
        std::printf("forcelock-ignore %ld\n", c.level);
        break;
    case SIM_CMD_WLAN_ADD:
        m.wlan.push_back(c.wlan);
        std::printf("wlan-add %zu\n", m.wlan.size());
        break;
    case SIM_CMD_WLAN_CLEAR:
        m.wlan.clear();
        std::printf("wlan-clear\n");
        break;
    default:
        break;
    }
}
