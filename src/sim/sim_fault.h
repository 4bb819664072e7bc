// The faults the simulator can be told to make in scene traffic (calls,
// saves and transfers), so that a surface can be tested against a mixer that
// acts only on a repeat, answers late, wrongly or not at all. Set by options
// at start and by a standard-input command while it runs.
#pragma once

#include "core/protocol/frame.h"
#include "sim/sim_scene_slot.h"

#include <cstdint>

struct SimSceneFaults {
    int nth = 0;                // act and answer only on the nth transmission of a request
    int late_ms = 0;            // every scene answer goes out this late
    bool silent = false;        // no scene answer, and nothing done
    int stop_after = 0;         // transfers answered before falling silent for them
    bool wrong = false;         // answers name another scene, and nothing is done
    int transfers_answered = 0; // since stop_after was set
};

enum SimFaultSwitch {
    SIM_FAULT_NTH,
    SIM_FAULT_LATE,
    SIM_FAULT_SILENT,
    SIM_FAULT_STOP_AFTER,
    SIM_FAULT_WRONG,
    SIM_FAULT_SWITCHES
};

struct SimFaultInfo {
    const char* name; // as in --scene-NAME and 'scene-fault NAME VALUE'
    long max;         // 0 turns the switch off
    bool flag;        // an option without a value
};
extern const SimFaultInfo SIM_FAULTS[SIM_FAULT_SWITCHES];

// The switch named name, or -1.
int sim_fault_find(const char* name);
// Sets one switch (value within 0 .. its max). Setting stop-after starts
// its count again.
void sim_fault_set(SimSceneFaults& f, int which, long value);

// A connection's last scene request, its type and payload, and how many
// times in a row it came.
struct SimRepeat {
    std::uint8_t request[1 + FRAME_PAYLOAD_MAX];
    int length = 0;
    int count = 0;
};

enum SimSceneVerdict {
    SIM_SCENE_IGNORE,  // neither acted on nor answered
    SIM_SCENE_ANSWER,  // acted on and answered
    SIM_SCENE_MISLEAD, // not acted on; the answer names another scene
};

// What becomes of a well-formed scene request (the whole frame) from a
// connection whose last scene request is repeat (none: a first
// transmission). Notes the request in repeat and counts answered transfers.
SimSceneVerdict sim_fault_verdict(SimSceneFaults& f, SimRepeat* repeat, const std::uint8_t* frame,
                                  int n);

// The scene a misleading answer names instead of scene.
constexpr int sim_fault_other_scene(int scene) {
    return scene % SIM_SCENES + 1;
}
