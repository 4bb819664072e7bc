// Answers held back for a while (the late scene answers) until the poll
// loop sends them: a fixed list in order of when they are due. An answer
// that finds the list full is lost, as one a device dropped.
#pragma once

#include "core/protocol/frame.h"

#include <cstdint>

inline constexpr int SIM_LATE_MAX = 64;

struct SimLateAnswer {
    std::uint32_t due = 0; // milliseconds of the monotonic clock
    unsigned to = 0;       // the connection's number
    int length = 0;
    std::uint8_t frame[FRAME_MAX];
};

struct SimLateList {
    SimLateAnswer items[SIM_LATE_MAX];
    int count = 0;
};

// Holds a frame for connection to until due; false when the list is full.
bool sim_late_add(SimLateList& l, std::uint32_t due, unsigned to, const std::uint8_t* frame, int n);
// Milliseconds until the next answer is due (0: one is), or -1 when none waits.
int sim_late_wait(const SimLateList& l, std::uint32_t now);
// Takes the next answer that is due into out; false when none is.
bool sim_late_take(SimLateList& l, std::uint32_t now, SimLateAnswer& out);
