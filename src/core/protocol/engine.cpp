/*
 * Holds the engine's shared state and the operations other parts call directly. engine_init must
 * run before any tick or dispatch. It resets the ring, name tables, queues, scene operations and
 * timing fields, then points the store's engine_hooks back at this engine. Through those hooks the
 * store can ask whether the analyser is suppressed, request all names, or cancel the name queues.
 * Names set locally are stored and queued for sending to the device, while names received are only
 * stored. Immediate senders build one frame into e.out and send it at once.
 */
#include "core/protocol/engine.h"

#include "core/params/param_attr.h"
#include "core/util/utf8.h"

#include <cstdio>
#include <cstring>

namespace {

Engine& engine_of(void* user) {
    return *static_cast<Engine*>(user);
}

// The text is read up to n bytes or its first NUL, then cut at a character boundary to NAME_SIZE -
// 1 bytes. The entry is always NUL-terminated.
void store_name(char* entry, const char* text, int n) {
    int len = 0;
    while (len < n && text[len])
        ++len;
    // A name cut to fit never ends in half a character.
    len = utf8_fit(text, len, NAME_SIZE - 1);
    std::memcpy(entry, text, static_cast<std::size_t>(len));
    entry[len] = 0;
}

void store_requests_names(void* u) {
    request_scene_names(engine_of(u));
    request_channel_names(engine_of(u));
}
void store_cancels_queues(void* u) {
    engine_cancel_name_queues(engine_of(u));
}
bool store_asks_analyser_suppressed(void* u) {
    const Engine& e = engine_of(u);
    // The analyser is suppressed while the surface is locked or a scene call is in progress.
    return e.surface_locked || e.call.pending != 0;
}

void attach_store_hooks(Engine& e, ParamStore& store) {
    store.engine_hooks = {&e, store_asks_analyser_suppressed, store_requests_names,
                          store_cancels_queues};
}

} // namespace

void engine_init(Engine& e, ParamStore& store, DeviceLink& link) {
    e.store = &store;
    e.link = &link;
    e.names = nullptr;
    frame_ring_reset(e.ring);
    for (int n = 1; n <= SCENE_COUNT; ++n)
        std::snprintf(e.scene_names[n], NAME_SIZE, "Scene%d", n);
    e.scene_names[0][0] = 0;
    for (auto& name : e.channel_names)
        name[0] = 0;
    std::memset(e.status, 0, sizeof e.status);
    queue_reset(e.scene_name_requests);
    queue_reset(e.scene_name_writes);
    queue_reset(e.channel_name_requests);
    queue_reset(e.channel_name_writes);
    e.call = {};
    e.save = {};
    e.last_paced = engine_now(e);
    // Backdating the last walk by one period lets the first queued values leave on the first tick.
    e.last_values_walk = engine_now(e) - SENDER_PERIOD_MS;
    e.requests_were_pending = false;
    e.values_were_pending = false;
    e.read_finished_mark = false;
    e.surface_locked = false;
    e.device_list_open = false;
    e.identity_failed = false;
    e.link_online = false;
    e.last_type6 = 0;
    e.previous_online = false;
    e.resync_done = false;
    e.resync_scheduled = false;
    e.resync_at = 0;
    // A link opened at start has as long as a reopened one to come online.
    e.reopen_countdown = REOPEN_TICKS;

    attach_store_hooks(e, store);
}

bool engine_open_link(Engine& e) {
    return link_open(*e.link);
}

std::uint32_t engine_now(const Engine& e) {
    return clock_now(e.link->clock);
}

// ---- Frames that go out at once ----

void frame_send(Engine& e, std::uint8_t type, const std::uint8_t* payload, int length) {
    const int n = frame_build(e.out, sizeof e.out, type, payload, length);
    // Only a positive built length is sent.
    if (n > 0) link_send(*e.link, e.out, n);
}

void send_pair_now(Engine& e, ParamId id, std::uint16_t value) {
    std::uint8_t pair[4];
    be16_put(pair, id);
    be16_put(pair + 2, value);
    frame_send(e, MSG_VALUES, pair, 4);
}

void send_value_now(Engine& e, ParamId id) {
    ParamStore& s = *e.store;
    // Nothing is sent for an invalid id or one not queued for sending. Otherwise the current value
    // goes out at once, and an active send state is advanced one step.
    if (!param_valid(id) || !queue_has(s.sends, id)) return;
    send_pair_now(e, id, s.values[id]);
    std::uint8_t& state = s.sends.state[id];
    if (send_state_active(state)) send_state_step(state);
}

void request_analyser(Engine& e) {
    // The request asks for levels from index 0, ANALYSER_LEVELS of them, matching the start and
    // count on_analyser reads back.
    const std::uint8_t payload[2] = {0, ANALYSER_LEVELS};
    frame_send(e, MSG_ANALYSER, payload, 2);
}

void send_handshake(Engine& e) {
    const std::uint8_t zero = 0;
    frame_send(e, MSG_HANDSHAKE, &zero, 1);
}

// ---- Scene call and save ----

void scene_call(Engine& e, int scene) {
    e.status[STATUS_SCENE_CALLED] = 0;
    // A new call replaces any call in progress: three transmissions, the first on the next paced
    // pass.
    e.call = {scene, 3, 0};
}

bool scene_save(Engine& e, int scene) {
    // A save is refused while another save is still in progress.
    if (e.save.pending) return false;
    e.status[STATUS_SCENE_SAVED] = 0;
    e.save = {scene, 3, 0};
    return true;
}

int pending_scene_call(const Engine& e) {
    return e.call.pending;
}
int pending_scene_save(const Engine& e) {
    return e.save.pending;
}

// ---- Name tables ----

const char* scene_name(const Engine& e, int scene) {
    // A scene outside 1 to SCENE_COUNT gives an empty name.
    return scene >= 1 && scene <= SCENE_COUNT ? e.scene_names[scene] : "";
}

void set_scene_name(Engine& e, int scene, const char* text) {
    if (scene < 1 || scene > SCENE_COUNT) return;
    store_name(e.scene_names[scene], text, NAME_SIZE);
    // The stored and cut name is queued for sending to the device.
    queue_push(e.scene_name_writes, scene);
}

const char* custom_channel_name(const Engine& e, int index) {
    return index >= 0 && index < CHANNEL_NAME_COUNT ? e.channel_names[index] : "";
}

void set_custom_channel_name(Engine& e, int index, const char* text) {
    if (index < 0 || index >= CHANNEL_NAME_COUNT) return;
    store_name(e.channel_names[index], text, NAME_SIZE);
    queue_push(e.channel_name_writes, index);
}

void request_scene_names(Engine& e) {
    for (int n = 1; n <= SCENE_COUNT; ++n)
        queue_push(e.scene_name_requests, n);
}

void request_channel_names(Engine& e) {
    for (int i = 0; i < CHANNEL_NAME_COUNT; ++i)
        queue_push(e.channel_name_requests, i);
}

void engine_cancel_name_queues(Engine& e) {
    queue_clear_bits(e.scene_name_requests);
    queue_clear_bits(e.scene_name_writes);
    queue_clear_bits(e.channel_name_requests);
    queue_clear_bits(e.channel_name_writes);
    // Only the queued bits are cleared. The panel hook gets the same cancellation.
    if (e.hooks.panel_cancel) e.hooks.panel_cancel(e.hooks.user);
}

// Names received from the device are stored here (the dispatcher's side).
void engine_store_scene_name(Engine& e, int scene, const char* text, int n) {
    // No range check is done here; on_scene_name and on_channel_name check the index before
    // calling.
    store_name(e.scene_names[scene], text, n);
}
void engine_store_channel_name(Engine& e, int index, const char* text, int n) {
    store_name(e.channel_names[index], text, n);
}
