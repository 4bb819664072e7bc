/*
 * Runs the once-a-second link supervision: it asks for the heartbeat and a status range, judges
 * the link online from the time of last_type6, and acts on each edge. An up-edge sends the
 * handshake and a layer query and schedules the full re-request; a down-edge closes a TCP or unset
 * link, which is then reopened every REOPEN_TICKS ticks while it stays offline.
 */
#include "core/protocol/engine_internal.h"

namespace {

bool reopening_mode(const Engine& e) {
    return e.link->mode == LINK_TCP || e.link->mode == LINK_NONE;
}

void link_came_up(Engine& e, std::uint32_t now) {
    if (e.hooks.online_changed) e.hooks.online_changed(e.hooks.user, true);
    send_handshake(e);
    send_text_query(e, "LAYER=");
    e.resync_scheduled = true;
    e.resync_at = now + RESYNC_DELAY_MS;
}

void link_went_down(Engine& e) {
    if (e.hooks.online_changed) e.hooks.online_changed(e.hooks.user, false);
    if (reopening_mode(e) && e.settings.reconnect_enabled) {
        link_close(*e.link);
        e.reopen_countdown = REOPEN_TICKS;
    }
}

} // namespace

void link_supervisor_tick(Engine& e) {
    ParamStore& s = *e.store;
    const std::uint32_t now = engine_now(e);
    if (!e.settings.disable_online_lock && !s.local_device_present && e.settings.heartbeat_enabled)
        param_request(s, ID_HEARTBEAT);
    if (!e.device_list_open && e.settings.heartbeat_enabled) {
        param_request_range(s, 5201, 5214);
        param_request(s, 5202);
    }

    if (e.link_online) {
        // Unsigned subtraction keeps the age right across the tick counter's wrap.
        if (now - e.last_type6 < ONLINE_TIMEOUT_MS) {
            if (!e.previous_online) link_came_up(e, now);
        } else {
            e.link_online = false;
            link_went_down(e);
        }
    } else if (e.previous_online) {
        link_went_down(e);
    }

    e.previous_online = e.link_online;
    if (e.link_online || !reopening_mode(e) || !e.settings.reconnect_enabled) return;
    // A countdown of zero reopens at once; otherwise the reopen waits until the decrement reaches
    // zero, so after a down-edge sets 10 the tenth offline tick retries.
    if (e.reopen_countdown && --e.reopen_countdown) return;
    e.reopen_countdown = REOPEN_TICKS;
    link_close(*e.link);
    link_open(*e.link);
}

void resync_after_connect(Engine& e) {
    if (e.settings.disable_resync && e.resync_done) return;
    param_request_all_with_names(*e.store);
    e.resync_done = true;
}

void engine_set_device_list_open(Engine& e, bool open) {
    e.device_list_open = open;
    if (!open) return;
    e.link_online = false;
    param_cancel_all(*e.store);
}
