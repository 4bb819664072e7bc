// The mirror of every mixer parameter and the bookkeeping that keeps it in
// step with the device: values waiting to be sent, values to request, the
// stereo-link and group rules, and the notifications that tell the page on
// screen what changed. Main thread only.
#pragma once

#include "core/params/param_id.h"
#include "core/params/send_queue.h"

#include <cstdint>

// Where the store reaches out. Every hook is optional.
struct ParamHooks {
    void* user = nullptr;
    // A value the page on screen should show: from notify_page (origin 0).
    void (*notify)(void* user, ParamId id, std::uint16_t value) = nullptr;
    // A value the device reported, after the whole frame was stored: origin 0
    // for answers to requests, 1 for unsolicited changes. Analyser
    // identifiers never come here.
    void (*reported)(void* user, ParamId id, std::uint16_t value, int origin) = nullptr;
    // A channel parameter changed while the physical panel is served: the
    // panel wants a refresh soon.
    void (*panel_refresh)(void* user) = nullptr;
    // A fader level was set while the program serves the physical panel.
    void (*panel_level)(void* user, ParamId id, std::uint16_t value) = nullptr;
};

// What the store asks of the protocol engine; engine_init fills these.
struct ParamEngineHooks {
    void* user = nullptr;
    // True while analyser data is suppressed by the surface lock or a scene
    // call waiting for its answer.
    bool (*analyser_suppressed)(void* user) = nullptr;
    // Queue the scene-name and channel-name requests (full re-request).
    void (*request_names)(void* user) = nullptr;
    // Drop the name, scene-name and panel queues (cancel everything).
    void (*cancel_queues)(void* user) = nullptr;
};

struct UndoHistory;

struct ParamStore {
    std::uint16_t values[PARAM_COUNT];
    std::uint16_t defaults[PARAM_COUNT];
    SendQueue<PARAM_COUNT> sends;
    SendQueue<PARAM_COUNT> requests;
    bool notify_suppressed;
    // Values sent for the fourth and last time without an acknowledgement.
    std::uint32_t values_abandoned;
    // One bit per identifier whose last value was given up that way, or
    // dropped unsent by a full re-read (a value moved while offline); a new
    // write or a late acknowledgement of the value clears it.
    std::uint32_t given_up[(PARAM_COUNT + 31) / 32];
    // The value each of those writes wanted; the store itself follows what
    // the device reports afterwards.
    std::uint16_t lost[PARAM_COUNT];
    // Of those, the identifiers the device reported since it was lost.
    std::uint32_t lost_heard[(PARAM_COUNT + 31) / 32];
    // This surface's changes for undo (undo_history.h); null keeps none.
    UndoHistory* history;
    // Settings read at start.
    bool take_over_panel;          // the program serves the physical panel
    bool local_device_present;     // a panel is attached to this host
    bool disable_spectrum;         // analyser identifiers are never requested in bulk
    ParamHooks hooks;              // the interface's, set by the host
    ParamEngineHooks engine_hooks; // the engine's, set by engine_init
};

struct ParamPair {
    ParamId id;
    std::uint16_t value;
};

// Values and defaults from the preset image; empty queues; settings off.
void param_store_init(ParamStore& s);

std::uint16_t param_get(const ParamStore& s, unsigned id);
std::uint16_t param_default(const ParamStore& s, unsigned id);

// Stores and runs the change hooks; nothing is queued.
void param_store_only(ParamStore& s, unsigned id, std::uint16_t value);
// Stores, runs the change hooks and queues the value for sending.
void param_set(ParamStore& s, unsigned id, std::uint16_t value);
// The entry every page uses: applies the link and group rules and shows each
// written identifier on the page unless notify is false.
void param_set_linked(ParamStore& s, unsigned id, std::uint16_t value, bool notify);
// One step of the parameter's control (see value_step); stored when it
// changed. Returns the resulting value.
std::uint16_t param_step(ParamStore& s, unsigned id, int direction, int selector);
// Tells the page on screen the current value, unless suppressed.
void notify_page(ParamStore& s, unsigned id);

bool param_analyser_suppressed(const ParamStore& s);
void param_request(ParamStore& s, unsigned id);
void param_request_range(ParamStore& s, unsigned first, unsigned last);
// Requests every identifier; every value still queued is dropped and kept
// as given up (the device's answer replaces it in the store).
void param_request_all(ParamStore& s);
// The same, and the scene and channel names too.
void param_request_all_with_names(ParamStore& s);
void param_cancel_all(ParamStore& s);

// A pair the device reported: stored, change hooks run, its request ended.
// Identifiers outside the space are skipped, and so is the value of an
// identifier whose write is still on its way (the write is newer).
void param_apply_reported(ParamStore& s, unsigned id, std::uint16_t value);
// A frame's worth of big-endian (identifier, value) pairs: all stored first,
// then each non-analyser pair stored goes to the reported hook in order.
void param_apply_frame(ParamStore& s, const std::uint8_t* pairs, int n_pairs, int origin);
// The device acknowledged a sent pair; an older value leaves the item queued.
void param_acknowledge(ParamStore& s, unsigned id, std::uint16_t value);
// Whether the value last written to id was given up unacknowledged (or
// dropped unsent by a full re-read).
bool param_given_up(const ParamStore& s, unsigned id);
// How many identifiers are given up that way.
int param_given_up_count(const ParamStore& s);
// What a given-up write wanted, and whether the device reported the
// identifier since (its value is then the store's).
std::uint16_t param_lost_value(const ParamStore& s, unsigned id);
bool param_lost_heard(const ParamStore& s, unsigned id);
// Writes a given-up value again; false when id is not given up.
bool param_send_again(ParamStore& s, unsigned id);
// How many values wait to be sent (queued, not yet acknowledged).
int param_pending_count(const ParamStore& s);

// The scheduler passes of the value and request senders: up to max items
// due now (at most 60 per frame). Identifier 5213 leads every request batch.
inline constexpr int PARAM_BATCH_MAX = 60;
int param_take_values(ParamStore& s, ParamPair* out, int max = PARAM_BATCH_MAX);
int param_take_requests(ParamStore& s, ParamId* out, int max = PARAM_BATCH_MAX);
