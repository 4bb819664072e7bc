/*
 * Holds the scene fault switches and decides, for each scene request, whether it is ignored,
 * answered or answered misleadingly. Every request is first noted against the connection's last
 * one, then judged against the switches.
 */
#include "sim/sim_fault.h"

#include <cstring>

const SimFaultInfo SIM_FAULTS[SIM_FAULT_SWITCHES] = {
    {"nth", 100, false}, {"late", 10000, false},
    {"silent", 1, true}, {"stop-after", 1000000, false},
    {"wrong", 1, true},
};

int sim_fault_find(const char* name) {
    for (int k = 0; k < SIM_FAULT_SWITCHES; ++k)
        if (!std::strcmp(SIM_FAULTS[k].name, name)) return k;
    return -1;
}

// value becomes an int; callers keep it within the switch's max.
void sim_fault_set(SimSceneFaults& f, int which, long value) {
    const int v = static_cast<int>(value);
    switch (which) {
    case SIM_FAULT_NTH:
        f.nth = v;
        break;
    case SIM_FAULT_LATE:
        f.late_ms = v;
        break;
    case SIM_FAULT_SILENT:
        f.silent = v != 0;
        break;
    case SIM_FAULT_STOP_AFTER:
        f.stop_after = v;
        f.transfers_answered = 0;
        break;
    case SIM_FAULT_WRONG:
        f.wrong = v != 0;
        break;
    }
}

namespace {

// Counts the request as a repeat of the last one or as a new one; returns
// which transmission in a row it is.
int note_repeat(SimRepeat* r, const std::uint8_t* frame, int n) {
    // With no record of past requests, every request counts as a first transmission.
    if (!r) return 1;
    const std::uint8_t* request = frame + 2; // type and payload
    const int length = n - 4;
    // Bytes from the type on, n - 4 of them, are compared; an identical request adds one to the
    // repeat count.
    if (length == r->length && !std::memcmp(request, r->request, static_cast<std::size_t>(length)))
        return ++r->count;
    std::memcpy(r->request, request, static_cast<std::size_t>(length));
    r->length = length;
    return r->count = 1;
}

} // namespace

SimSceneVerdict sim_fault_verdict(SimSceneFaults& f, SimRepeat* repeat, const std::uint8_t* frame,
                                  int n) {
    const int transmission = note_repeat(repeat, frame, n);
    // Calls and saves are not transfers, so only transfers count toward stop_after.
    const bool transfer = frame[2] != MSG_SCENE_CALL && frame[2] != MSG_SCENE_SAVE;
    // With nth 2, a first transmission is ignored, an identical repeat is answered, and a third is
    // ignored. Ignored requests are still counted, since note_repeat ran first.
    if (f.silent || (f.nth > 0 && transmission != f.nth)) return SIM_SCENE_IGNORE;
    if (transfer && f.stop_after > 0) {
        if (f.transfers_answered >= f.stop_after) return SIM_SCENE_IGNORE;
        ++f.transfers_answered;
    }
    // Wrong is checked last, so silent, nth and stop-after take precedence over it.
    return f.wrong ? SIM_SCENE_MISLEAD : SIM_SCENE_ANSWER;
}
