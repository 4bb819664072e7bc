/*
 * Runs one pass of the engine's work and takes in received frames. backend_tick polls the link
 * into the ring and dispatches whole frames. It then watches the store's request and send queues
 * for the moment they empty, sends queued requests and values, and runs the paced senders once per
 * SENDER_PERIOD_MS. After that it starts a scheduled resync when due and finally runs the media
 * hook. engine_feed pushes bytes arriving by another path through the same frame extraction.
 * engine_ms_until_paced tells the caller how long it may wait before the next pass has paced work.
 */
#include "core/protocol/engine_internal.h"

#include <algorithm>
#include <cstdio>

namespace {

// This fires once per completed read. The mark is cleared while STATUS_READ_DONE is unset, so a
// later read, such as after a scene call, fires it again. It then asks for the device name, the
// scene key lock and every channel name.
void run_read_finished(Engine& e) {
    if (!e.status[STATUS_READ_DONE]) {
        e.read_finished_mark = false;
        return;
    }
    if (e.read_finished_mark) return;
    std::printf("read finished!\n");
    e.read_finished_mark = true;
    if (e.hooks.read_finished) e.hooks.read_finished(e.hooks.user);
    send_text_query(e, "DEVNAME=");
    send_text_query(e, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=\n");
    request_channel_names(e);
}

void request_sender(Engine& e) {
    ParamId ids[PARAM_BATCH_MAX];
    // Requests are not paced: every tick sends up to PARAM_BATCH_MAX ids, two big-endian bytes
    // each.
    const int n = param_take_requests(*e.store, ids);
    if (n <= 0) return;
    std::uint8_t payload[2 * PARAM_BATCH_MAX];
    for (int k = 0; k < n; ++k)
        be16_put(payload + 2 * k, ids[k]);
    frame_send(e, MSG_REQUEST, payload, 2 * n);
}

// Paced on its own: one walk of the queue every SENDER_PERIOD_MS while values
// wait, the first at once, so that a change after a quiet spell (a fader
// touched, a panel fader moved) leaves without waiting for the other
// senders' pass.
void value_sender(Engine& e) {
    const std::uint32_t now = engine_now(e);
    // The subtraction is unsigned, so the elapsed time stays correct when the clock wraps.
    if (!e.store->sends.pending || now - e.last_values_walk < SENDER_PERIOD_MS) return;
    e.last_values_walk = now;
    ParamPair pairs[PARAM_BATCH_MAX];
    const int n = param_take_values(*e.store, pairs);
    if (n <= 0) return;
    std::uint8_t payload[4 * PARAM_BATCH_MAX];
    if (e.settings.print_friendly_writes) std::printf("##");
    // Each pair takes four bytes, the id and then the value, both big-endian.
    for (int k = 0; k < n; ++k) {
        be16_put(payload + 4 * k, pairs[k].id);
        be16_put(payload + 4 * k + 2, pairs[k].value);
        if (e.settings.print_friendly_writes)
            std::printf("  %s(%u) --> hex: %04X    dec: %u\n",
                        e.names ? name_of_param(*e.names, pairs[k].id) : "ID_UNDEF", pairs[k].id,
                        pairs[k].value, pairs[k].value);
    }
    frame_send(e, MSG_VALUES, payload, 4 * n);
}

// Sent at once, again after about 2 s and a third time after about 4 s; an
// answer after the third transmission is no longer recognised.
void scene_op_sender(Engine& e, SceneOp& op, std::uint8_t type) {
    // pending holds the scene number and left the transmissions still due. countdown counts passes
    // of the paced senders. scene_call and scene_save start with left 3 and countdown 0, so the
    // first pass sends, and the next sends follow 100 passes apart.
    if (!op.pending || op.left <= 0) return;
    if (op.countdown) {
        --op.countdown;
        return;
    }
    op.countdown = 100;
    --op.left;
    const std::uint8_t scene = static_cast<std::uint8_t>(op.pending);
    frame_send(e, type, &scene, 1);
    // Clearing the operation after the last send makes pending 0, which on_scene_called requires
    // to be the answered scene.
    if (op.left == 0) op = {};
}

// One frame per pass: the first item due now.
template <int N, class Build>
void name_sender(Engine& e, SendQueue<N>& q, std::uint8_t type, Build&& build) {
    std::uint8_t payload[1 + NAME_SIZE];
    int length = 0;
    // If the walk hands build no item, length stays 0 and no frame goes out.
    queue_walk(q, 1, N, [&](int i) { length = build(i, payload); });
    if (length > 0) frame_send(e, type, payload, length);
}

// The payload is laid out as index, name bytes, then a NUL, so it is the name length plus 2; "Mix"
// makes 5 bytes. The buffer of 1 + NAME_SIZE fits names stored through store_name, which keeps
// them to NAME_SIZE - 1 bytes.
int name_payload(std::uint8_t* payload, int index, const char* name) {
    payload[0] = static_cast<std::uint8_t>(index);
    int n = 0;
    while (name[n]) {
        payload[1 + n] = static_cast<std::uint8_t>(name[n]);
        ++n;
    }
    payload[1 + n] = 0;
    return n + 2;
}

void paced_senders(Engine& e) {
    if (e.hooks.panel_send) e.hooks.panel_send(e.hooks.user);
    scene_op_sender(e, e.call, MSG_SCENE_CALL);
    scene_op_sender(e, e.save, MSG_SCENE_SAVE);
    // A name request carries only the index byte.
    name_sender(e, e.scene_name_requests, MSG_SCENE_NAME, [](int i, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(i);
        return 1;
    });
    name_sender(e, e.scene_name_writes, MSG_SCENE_NAME_WRITE,
                [&](int i, std::uint8_t* p) { return name_payload(p, i, e.scene_names[i]); });
    name_sender(e, e.channel_name_requests, MSG_CHANNEL_NAME, [](int i, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(i);
        return 1;
    });
    name_sender(e, e.channel_name_writes, MSG_CHANNEL_NAME_WRITE,
                [&](int i, std::uint8_t* p) { return name_payload(p, i, e.channel_names[i]); });
}

void extract_all(Engine& e, bool resync) {
    for (;;) {
        // Only positive lengths are dispatched. A negative result is skipped and extraction goes
        // on, so the loop ends only when extract_frame returns 0.
        const int n = extract_frame(e.ring, e.frame, sizeof e.frame, resync);
        if (n == 0) return;
        if (n > 0) engine_dispatch(e, n);
    }
}

} // namespace

void engine_take_frames(Engine& e) {
    extract_all(e, false);
    // A second run with resync set happens only when bytes are still left in the ring after the
    // first run.
    if (frame_ring_count(e.ring) > 0) extract_all(e, true);
}

bool engine_feed(Engine& e, const std::uint8_t* bytes, int n) {
    // When the ring refuses the bytes, nothing is extracted and the caller sees false.
    if (!frame_ring_write(e.ring, bytes, n)) return false;
    engine_take_frames(e);
    return true;
}

int engine_ms_until_paced(const Engine& e) {
    const auto until = [&](std::uint32_t last) {
        const std::uint32_t elapsed = engine_now(e) - last;
        return elapsed >= SENDER_PERIOD_MS ? 0 : static_cast<int>(SENDER_PERIOD_MS - elapsed);
    };
    const int paced = until(e.last_paced);
    // The result is 0 when a sender is already due. The value walk counts only while values wait
    // to be sent.
    return e.store->sends.pending ? std::min(paced, until(e.last_values_walk)) : paced;
}

void backend_tick(Engine& e) {
    const std::uint32_t t = engine_now(e);
    if (link_poll(*e.link, e.ring) > 0) engine_take_frames(e);

    const bool requests_pending = e.store->requests.pending;
    // Read completion is the request queue going from pending to empty, seen on the tick where it
    // first happens.
    if (e.requests_were_pending && !requests_pending) run_read_finished(e);
    e.requests_were_pending = requests_pending;
    const bool values_pending = e.store->sends.pending;
    if (e.values_were_pending && !values_pending && e.hooks.values_sent)
        e.hooks.values_sent(e.hooks.user);
    e.values_were_pending = values_pending;

    request_sender(e);
    value_sender(e);
    if (t - e.last_paced >= SENDER_PERIOD_MS) {
        e.last_paced = t;
        paced_senders(e);
    }
    // The signed difference keeps a resync_at that is still ahead from counting as due across a
    // clock wrap.
    if (e.resync_scheduled && static_cast<std::int32_t>(t - e.resync_at) >= 0) {
        e.resync_scheduled = false;
        resync_after_connect(e);
    }
    if (e.hooks.media_tick) e.hooks.media_tick(e.hooks.user);
}
