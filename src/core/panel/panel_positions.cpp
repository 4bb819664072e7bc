/*
 * Keeps the panel's motor faders in step with the stored levels. Positions whose level changed are
 * queued. panel_send sends each queued position's current level and then any due indicators. A
 * position leaves the queue once the panel acknowledges that exact value, when its fader is moved
 * by hand, or when every position is cancelled.
 */
#include "core/panel/panel.h"

#include "core/params/value_kind.h"

namespace {

bool serving(const Panel& p) {
    return p.engine->store->take_over_panel;
}

std::uint16_t position_value(const Panel& p, int position) {
    return param_get(*p.engine->store, panel_strip_level(p.layer, position)) & LEVEL_MASK;
}

} // namespace

void panel_queue_position(Panel& p, unsigned id) {
    if (!serving(p)) return;
    const int position = panel_strip_of(p.layer, id);
    if (position >= 0) queue_push(p.positions, position);
}

void panel_queue_positions(Panel& p) {
    // Nothing is queued until the engine's STATUS_READ_DONE flag is set. Only strips that hold a
    // level are queued.
    if (!serving(p) || !p.engine->status[STATUS_READ_DONE]) return;
    for (int position = 0; position < PANEL_STRIPS; ++position)
        if (panel_strip_level(p.layer, position) != ID_UNDEF) queue_push(p.positions, position);
}

void panel_ack(Panel& p, const std::uint8_t* pairs, int n_pairs) {
    for (int k = 0; k < n_pairs; ++k) {
        const unsigned control = be16_at(pairs + 4 * k);
        if (control < PANEL_CONTROL_POSITION || control >= PANEL_CONTROL_POSITION + PANEL_POSITIONS)
            continue;
        const int position = static_cast<int>(control - PANEL_CONTROL_POSITION);
        if (!queue_has(p.positions, position)) continue;
        // An echo of an older value leaves the position queued, so the current level goes out
        // again.
        if (be16_at(pairs + 4 * k + 2) == position_value(p, position))
            queue_end(p.positions, position);
    }
}

void panel_cancel_all(Panel& p) {
    queue_reset(p.positions);
}

namespace {

void send_positions(Panel& p) {
    std::uint8_t payload[4 * FRAME_PAIRS_MAX];
    int n = 0;
    // The payload holds FRAME_PAIRS_MAX pairs, the limit passed to the walk. Each value is read
    // from the store at send time.
    queue_walk(p.positions, FRAME_PAIRS_MAX, PANEL_POSITIONS, [&](int position) {
        be16_put(payload + 4 * n, PANEL_CONTROL_POSITION + static_cast<unsigned>(position));
        be16_put(payload + 4 * n + 2, position_value(p, position));
        ++n;
    });
    if (n > 0) frame_send(*p.engine, MSG_PANEL_OUTPUT, payload, 4 * n);
}

} // namespace

void panel_send(Panel& p) {
    send_positions(p);
    panel_send_indicators(p);
}
