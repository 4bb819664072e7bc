// The faults the simulated media module can be told to make in its answers
// to a surface's folder listing (the item records), so that a surface's
// scanner can be tested against lost, repeated and damaged answers. Set by
// options at start and by a standard-input command while it runs.
#pragma once

#include "sim/sim_fault.h"

enum SimMediaFaultSwitch {
    SIM_MEDIA_DROP,        // every Nth answer is not sent
    SIM_MEDIA_LATE,        // every answer is sent again this many ms later
    SIM_MEDIA_BAD_SUM,     // every Nth answer's record checksum is damaged
    SIM_MEDIA_FALSE_START, // every Nth answer comes after a stray sync byte
    SIM_MEDIA_FAULT_SWITCHES
};

struct SimMediaFaults {
    int values[SIM_MEDIA_FAULT_SWITCHES] = {}; // 0: off
    long answers = 0;                          // item records answered so far
};

// Names (as in --media-NAME and 'media-fault NAME VALUE') and limits.
extern const SimFaultInfo SIM_MEDIA_FAULTS[SIM_MEDIA_FAULT_SWITCHES];

// The switch named name, or -1.
int sim_media_fault_find(const char* name);

// What happens to the next answer; counts it.
struct SimMediaVerdict {
    bool drop = false;
    bool bad_sum = false;
    bool false_start = false;
    int late_ms = 0; // a copy follows this late; 0: none
};
SimMediaVerdict sim_media_fault_verdict(SimMediaFaults& f);
