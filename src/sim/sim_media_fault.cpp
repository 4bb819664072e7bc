/*
 * Names the media fault switches with their limits, finds one by name, and turns the switch values
 * into a verdict for each listing answer, counting the answers so that every Nth one is struck.
 */
#include "sim/sim_media_fault.h"

#include <cstring>

const SimFaultInfo SIM_MEDIA_FAULTS[SIM_MEDIA_FAULT_SWITCHES] = {
    {"drop", 1000, false},
    {"late", 10000, false},
    {"bad-sum", 1000, false},
    {"false-start", 1000, false},
};

int sim_media_fault_find(const char* name) {
    for (int k = 0; k < SIM_MEDIA_FAULT_SWITCHES; ++k)
        if (!std::strcmp(SIM_MEDIA_FAULTS[k].name, name)) return k;
    return -1;
}

SimMediaVerdict sim_media_fault_verdict(SimMediaFaults& f) {
    const long n = ++f.answers;
    // n counts from 1, so with drop at 3 the answers 3, 6 and 9 are dropped; a switch at 0 never
    // fires.
    auto every = [&](int which) { return f.values[which] > 0 && n % f.values[which] == 0; };
    SimMediaVerdict v;
    v.drop = every(SIM_MEDIA_DROP);
    v.bad_sum = every(SIM_MEDIA_BAD_SUM);
    v.false_start = every(SIM_MEDIA_FALSE_START);
    v.late_ms = f.values[SIM_MEDIA_LATE];
    return v;
}
