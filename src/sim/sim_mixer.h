// The simulated mixer's state and its answers: parameter values, scene
// slots, names, the text keys, the Wi-Fi scan list and the moving meters.
// Knows nothing of sockets: every answer goes out through SimOut.
#pragma once

#include "core/params/param_id.h"
#include "core/protocol/frame.h"
#include "sim/sim_fault.h"
#include "sim/sim_keys.h"
#include "sim/sim_media_state.h"
#include "sim/sim_options.h"
#include "sim/sim_panel.h"
#include "sim/sim_reset_state.h"
#include "sim/sim_scene_slot.h"
#include "sim/sim_view.h"
#include "sim/sim_writes.h"

#include <cstdint>
#include <string>
#include <vector>

using SimSendFn = void (*)(void* user, const std::uint8_t* frame, int n);
using SimLaterFn = void (*)(void* user, const std::uint8_t* frame, int n, int ms);

// Where answers go: to the surface that sent the frame, or to every other
// surface (the type-37 changes and names they must hear about). The view is
// the sending surface's own; without one its words are the shared ones and
// it cannot import scenes. later sends an answer to the sending surface ms
// from now; without it late answers go out at once.
struct SimOut {
    void* user = nullptr;
    SimSendFn reply = nullptr;
    SimSendFn others = nullptr;
    SimView* view = nullptr;
    SimLaterFn later = nullptr;
};

struct SimMixer {
    const SimOptions* options;
    std::uint16_t values[PARAM_COUNT];
    std::uint16_t preset[PARAM_COUNT]; // the values at start, to tell what changed
    SceneImage scenes[SIM_SCENES + 1]; // 1 to 16
    SimSceneFaults scene_faults;
    SimWriteFaults write_faults; // acknowledgements withheld, values clamped
    SimMedia media;              // its disk is loaded by sim_media_init
    SimPanel panel;              // the positions and lamps surfaces sent the panel
    char channel_names[64][32];
    SimKeys keys; // text keys: device name, network settings
    std::string password;
    bool scene_key_lock = false;
    bool ignore_forcelock = false; // a forced lock is answered but does not lock
    std::vector<std::string> wlan; // the networks the Wi-Fi scan finds
    SimReset reset;                // a factory reset asked for, and how it ends
    long writes = 0;               // pairs surfaces wrote
    long requests = 0;             // identifiers surfaces asked for
};

void sim_mixer_init(SimMixer& m, const SimOptions& o);
// The value as the device reports it now to the surface with the given view
// (none: the shared value); meter words move with time.
std::uint16_t sim_value(const SimMixer& m, const SimView* view, unsigned id, std::uint32_t now_ms);
// Handles one whole, checked frame from a surface.
void sim_handle_frame(SimMixer& m, const std::uint8_t* frame, int n, std::uint32_t now_ms,
                      const SimOut& out);
// Stores at most 31 bytes of a name or text of n bytes, up to its first
// NUL, never half a character, and a NUL after them.
void sim_store_name(char* dst, const char* src, int n);
// Sends the given pairs as type-37 frames (60 pairs each) through send.
void sim_send_changes(const std::uint16_t* ids, const std::uint16_t* values, int count,
                      SimSendFn send, void* user);
// A value changed at the mixer: stored and reported through send (if any)
// as a change. Meter words and the words kept per surface are not for this.
void sim_set_value(SimMixer& m, ParamId id, std::uint16_t value, SimSendFn send, void* user);
// Channel name index (below 64) changed at the mixer: stored, cut to 31
// bytes without splitting a character, and reported through send as an
// unsolicited name frame (if send is set). Returns the stored name.
const char* sim_set_channel_name(SimMixer& m, int index, const char* text, int n, SimSendFn send,
                                 void* user);
// Identifiers whose shared value differs from the one at start.
int sim_changed_count(const SimMixer& m);
