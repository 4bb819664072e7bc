/*
 * Carries out the factory reset. sim_reset_written arms it when the reset word reaches its
 * identifier, and sim_reset_tick, called as time passes, ends it once it is due. Unless a fault
 * says otherwise, it restores the start state and tells every surface the result.
 */
#include "sim/sim_reset.h"

#include "core/protocol/frame.h"
#include "sim/sim_keys.h"

#include <cstring>
#include <string>

namespace {

// Back to the state at start, but for the lock: a reset leaves it off.
void restore(SimMixer& m) {
    std::memcpy(m.values, m.preset, sizeof m.values);
    m.values[ID_SURFACE_LOCK] = 0;
    m.password = m.options->password;
    m.keys = sim_keys_at_start(*m.options);
}

} // namespace

int sim_reset_fault_find(const char* name) {
    for (int k = 0; k < SIM_RESET_FAULTS; ++k)
        if (!std::strcmp(SIM_RESET_FAULT_NAMES[k], name)) return k;
    return -1;
}

void sim_reset_written(SimMixer& m, unsigned id, std::uint16_t value, std::uint32_t now) {
    if (id != SIM_RESET_ID || value != SIM_RESET_WORD || m.reset.pending) return;
    m.reset.pending = true;
    m.reset.due = now + static_cast<std::uint32_t>(m.options->reset_delay_ms);
}

void sim_reset_tick(SimMixer& m, std::uint32_t now, SimSendFn everyone, void* user) {
    SimReset& r = m.reset;
    // The signed difference keeps the due test right when the millisecond clock wraps past 2^32.
    if (!r.pending || static_cast<std::int32_t>(now - r.due) < 0) return;
    r.pending = false;
    // Because pending is cleared first, a never fault still lets a later reset word start a new
    // reset.
    if (r.fault == SIM_RESET_FAULT_NEVER) return;
    const bool ok = r.fault == SIM_RESET_FAULT_OFF;
    if (ok) restore(m);
    const std::string text = std::string("CMD=RESET\nRESULT=") + (ok ? "OK" : "FAIL");
    std::uint8_t f[FRAME_MAX];
    const int n =
        frame_build(f, sizeof f, MSG_TEXT_SET, reinterpret_cast<const std::uint8_t*>(text.data()),
                    static_cast<int>(text.size()));
    everyone(user, f, n);
}
