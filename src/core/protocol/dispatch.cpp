/*
 * Routes each extracted frame by its type byte at frame[2] to a handler. Payloads start at frame +
 * 3, and frame_pair_count turns a frame length into a count of four-byte id/value pairs. Handlers
 * update the store, the engine's status, name tables and scene operations, then call the optional
 * hooks. Pairs from request answers and from change reports go through note_reported before
 * param_apply_frame, with origin 0 and 1 respectively. Change reports and panel input are sent
 * back out on the link unchanged.
 */
#include "core/params/param_attr.h"
#include "core/protocol/engine_internal.h"
#include "core/scene/scene_transfer.h"

#include <cstdio>

namespace {

constexpr std::uint8_t SERIAL_PROBE[] = {0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5};
constexpr std::uint8_t SERIAL_PROBE_ANSWER[] = {0x80, 0x07, 0x06, 0x00, 0x00,
                                                0x00, 0x00, 0x7F, 0x13};

bool is_serial_probe(const Engine& e, int n) {
    if (n != sizeof SERIAL_PROBE || e.link->mode != LINK_SERIAL) return false;
    for (int i = 0; i < n; ++i)
        if (e.frame[i] != SERIAL_PROBE[i]) return false;
    return true;
}

// The side effects of reported identifiers that must happen before the
// pages hear about them.
void note_reported(Engine& e, const std::uint8_t* pairs, int n_pairs) {
    for (int k = 0; k < n_pairs; ++k) {
        const unsigned id = be16_at(pairs + 4 * k);
        const std::uint16_t value = be16_at(pairs + 4 * k + 2);
        // Seeing PARAM_LAST marks the read as done; the next tick's run_read_finished acts on
        // this.
        if (id == PARAM_LAST) e.status[STATUS_READ_DONE] = 1;
        if (id == ID_SURFACE_LOCK) {
            // Any nonzero value means locked, and the hook gets the new state.
            e.surface_locked = value != 0;
            if (e.hooks.surface_lock) e.hooks.surface_lock(e.hooks.user, e.surface_locked);
        }
    }
}

void apply_pairs(Engine& e, int n, int origin) {
    const int n_pairs = frame_pair_count(n);
    if (n_pairs == 0) return;
    note_reported(e, e.frame + 3, n_pairs);
    param_apply_frame(*e.store, e.frame + 3, n_pairs, origin);
}

void on_request_answer(Engine& e, int n) {
    // Any answer to a request marks the link as online and records when it came.
    e.last_type6 = engine_now(e);
    e.link_online = true;
    // On a serial link, a frame identical to SERIAL_PROBE is answered with SERIAL_PROBE_ANSWER and
    // not applied as pairs.
    if (is_serial_probe(e, n)) {
        link_send(*e.link, SERIAL_PROBE_ANSWER, sizeof SERIAL_PROBE_ANSWER);
        return;
    }
    apply_pairs(e, n, 0);
    // The main loop is woken only when no values, scene call or scene save are waiting to go out.
    if (!e.store->sends.pending && !e.call.pending && !e.save.pending && e.hooks.wake_main_loop)
        e.hooks.wake_main_loop(e.hooks.user);
}

void on_changes(Engine& e, int n) {
    link_send(*e.link, e.frame, n);
    apply_pairs(e, n, 1);
    const int n_pairs = frame_pair_count(n);
    for (int k = 0; k < n_pairs; ++k) {
        const unsigned id = be16_at(e.frame + 3 + 4 * k);
        if (id == ID_SCENE_NUMBER && e.hooks.scene_changed) e.hooks.scene_changed(e.hooks.user);
        // Only while take_over_panel is set is each reported kind-15 parameter handed to the panel
        // hook.
        if (e.store->take_over_panel && param_valid(id) && param_kind(id) == 15 &&
            e.hooks.panel_queue_position)
            e.hooks.panel_queue_position(e.hooks.user, static_cast<ParamId>(id));
    }
}

void on_scene_called(Engine& e, int n) {
    // The frame must name the scene of the call still in progress; any other scene, or a call
    // already cleared after its third transmission, is ignored.
    if (n < 4 || e.call.pending == 0 || e.frame[3] != e.call.pending) return;
    const int scene = e.call.pending;
    e.call = {};
    // Resetting the read state and requesting every value makes STATUS_READ_DONE come back, and
    // run_read_finished fire again, once the new scene has been read.
    e.status[STATUS_READ_DONE] = 0;
    e.read_finished_mark = false;
    param_request_all(*e.store); // also drops every queued value
    e.status[STATUS_SCENE_CALLED] = 1;
    if (e.hooks.scene_called) e.hooks.scene_called(e.hooks.user, scene);
    std::printf("call scene %d success!\n", scene);
}

void on_scene_saved(Engine& e) {
    // Clearing the save operation stops scene_op_sender from sending it again.
    e.save = {};
    e.status[STATUS_SCENE_SAVED] = 1;
    if (e.hooks.scene_saved) e.hooks.scene_saved(e.hooks.user);
    std::printf("save scene success!\n");
}

void on_acknowledge(Engine& e, int n) {
    const int n_pairs = frame_pair_count(n);
    for (int k = 0; k < n_pairs; ++k)
        param_acknowledge(*e.store, be16_at(e.frame + 3 + 4 * k), be16_at(e.frame + 5 + 4 * k));
    // A whole batch taken while more waits (a paste, a restored mix): the
    // device has room for the next one, which leaves at once instead of a
    // period later. Single changes keep their pace.
    if (n_pairs == PARAM_BATCH_MAX && e.store->sends.pending) {
        // Moving the last walk back by one period makes value_sender's time check pass on the next
        // tick. For example, with now at 5000, the elapsed time becomes exactly SENDER_PERIOD_MS.
        e.last_values_walk = engine_now(e) - SENDER_PERIOD_MS;
        if (e.hooks.wake_main_loop) e.hooks.wake_main_loop(e.hooks.user);
    }
}

void on_scene_name(Engine& e, int n) {
    // The name takes n - 6 bytes: the three header bytes, the scene byte and the two CRC bytes are
    // not part of it. For example, n 10 leaves 4 name bytes.
    if (n < 6) return;
    const int scene = e.frame[3];
    if (scene < 1 || scene > SCENE_COUNT) return;
    queue_end(e.scene_name_requests, scene);
    engine_store_scene_name(e, scene, reinterpret_cast<const char*>(e.frame + 4), n - 6);
    if (e.hooks.on_text) e.hooks.on_text(e.hooks.user, scene, scene_name(e, scene));
}

void on_channel_name(Engine& e, int n) {
    if (n < 6) return;
    const int index = e.frame[3];
    // The index is an unsigned byte, so only the upper bound needs a check.
    if (index >= CHANNEL_NAME_COUNT) return;
    queue_end(e.channel_name_requests, index);
    engine_store_channel_name(e, index, reinterpret_cast<const char*>(e.frame + 4), n - 6);
    if (e.hooks.on_name) e.hooks.on_name(e.hooks.user, index, custom_channel_name(e, index));
}

void on_analyser(Engine& e, int n) {
    if (n < 7) return;
    const int start = e.frame[3];
    const int count = e.frame[4];
    // For example, start 10, count 5 and n 10 hold three levels, which land in status[10] to
    // status[12]. Levels at or beyond ANALYSER_LEVELS are dropped.
    const int held = n - 7; // level bytes inside the payload
    for (int k = 0; k < count && k < held; ++k)
        if (start + k < ANALYSER_LEVELS) e.status[start + k] = e.frame[5 + k];
}

// The text is the payload; the first CRC byte becomes its terminating NUL.
const char* frame_text(Engine& e, int n) {
    e.frame[n - 2] = 0;
    return reinterpret_cast<const char*>(e.frame + 3);
}

} // namespace

void engine_dispatch(Engine& e, int n) {
    const std::uint8_t type = e.frame[2];
    switch (type) {
    case MSG_HANDSHAKE:
        // A handshake reply needs at least 10 bytes; the 16-bit value at offset 4 and the byte at
        // offset 6 are passed on.
        if (n >= 10) on_handshake_reply(e, be16_at(e.frame + 4), e.frame[6]);
        break;
    case MSG_SCENE_CALL:
        on_scene_called(e, n);
        break;
    case MSG_VALUES:
        on_acknowledge(e, n);
        break;
    case MSG_SCENE_NAME:
        on_scene_name(e, n);
        break;
    case MSG_REQUEST:
        on_request_answer(e, n);
        break;
    case MSG_SCENE_NAME_WRITE:
        if (n >= 6 && e.frame[3] >= 1 && e.frame[3] <= SCENE_COUNT)
            queue_end_sent(e.scene_name_writes, e.frame[3]);
        break;
    case MSG_SCENE_SAVE:
        on_scene_saved(e);
        break;
    case MSG_CHANGES:
        on_changes(e, n);
        break;
    case MSG_CHANNEL_NAME:
        on_channel_name(e, n);
        break;
    case MSG_CHANNEL_NAME_WRITE:
        if (n >= 6 && e.frame[3] < CHANNEL_NAME_COUNT)
            queue_end_sent(e.channel_name_writes, e.frame[3]);
        break;
    case MSG_WLAN_LIST:
        // The list payload excludes the three header bytes and the two CRC bytes.
        on_wlan_list(e, e.frame + 3, n - 5);
        break;
    case MSG_TEXT_QUERY:
        on_text_query_reply(e, frame_text(e, n));
        break;
    case MSG_TEXT_SET:
        on_text_set_reply(e, frame_text(e, n));
        break;
    case MSG_ANALYSER:
        on_analyser(e, n);
        break;
    case SCENE_MSG_READ_VALUES:
    case SCENE_MSG_WRITE_VALUES:
    case SCENE_MSG_COMMIT:
    case SCENE_MSG_READ_TEXT:
    case SCENE_MSG_WRITE_TEXT:
    case SCENE_MSG_READ_NAME:
    case SCENE_MSG_WRITE_NAME:
        // Scene transfer frames are handed whole, with header and CRC, to the hook.
        if (e.hooks.scene_transfer) e.hooks.scene_transfer(e.hooks.user, e.frame, n);
        break;
    case MSG_PANEL_INPUT:
        // Panel input is sent back out on the link before the hook sees its pairs.
        link_send(*e.link, e.frame, n);
        if (e.hooks.panel_input)
            e.hooks.panel_input(e.hooks.user, e.frame + 3, frame_pair_count(n));
        break;
    case MSG_PANEL_OUTPUT:
        if (e.hooks.panel_ack) e.hooks.panel_ack(e.hooks.user, e.frame + 3, frame_pair_count(n));
        break;
    case MSG_MEDIA_STATUS:
        if (e.hooks.media_frame) e.hooks.media_frame(e.hooks.user, e.frame, n);
        break;
    default:
        break;
    }
}
