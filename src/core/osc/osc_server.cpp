/*
 * Dispatches each decoded message by its routed address. Reads are answered by building a reply in
 * server.out and passing it to hooks.send, and writes go to the parameter store. Pages, copies and
 * scenes go to host hooks, which return null on success or a reason. Every failed check goes
 * through osc_refuse. server.out is shared by all replies, so each one is begun, filled and sent
 * before the next.
 */
#include "core/osc/osc_server.h"

#include "core/history/undo_history.h"
#include "core/osc/osc_address.h"
#include "core/osc/osc_history.h"
#include "core/osc/osc_media.h"
#include "core/osc/osc_value.h"
#include "core/params/value_text.h"
#include "core/scene/scene_transfer.h"

#include <cmath>
#include <cstdio>

// Clears the hooks and the media pointer, so the host must set them after this call or they are
// wiped.
void osc_server_init(OscServer& server, ParamStore& store, Engine& engine) {
    server.store = &store;
    server.engine = &engine;
    server.media = nullptr;
    server.hooks = OscHooks{};
    osc_subscribers_init(server.subscribers);
    server.device_name[0] = 0;
    server.handled = 0;
    server.refused = 0;
}

void osc_set_media(OscServer& server, MediaEngine& media) {
    server.media = &media;
}

void osc_set_device_name(OscServer& server, const char* name) {
    // snprintf cuts a name longer than device_name and always terminates it.
    std::snprintf(server.device_name, sizeof server.device_name, "%s", name);
}

namespace {

// The reply goes to m's sender. The returned reference is server.out, so a second begin overwrites
// a reply that has not been sent.
OscMessage& begin(OscServer& server, const OscMessage& to, const char* address) {
    osc_message_begin(server.out, to.peer, address);
    return server.out;
}

void send(OscServer& server) {
    if (server.hooks.send) server.hooks.send(server.hooks.user, server.out);
}

// No argument reads the raw word back. One int from 0 to 65535 is written after clamping to its
// kind's range. Out-of-range ints such as -1 or 70000 are refused rather than wrapped into 16
// bits.
void value(OscServer& server, const OscMessage& m, ParamId id) {
    ParamStore& s = *server.store;
    if (osc_args_are(m, "")) {
        osc_add_int(begin(server, m, m.address), param_get(s, id));
        send(server);
    } else if (!osc_args_are(m, "i")) {
        osc_refuse(server, m, "wants one int, or nothing to read");
    } else if (m.args[0].i < 0 || m.args[0].i > 0xFFFF) {
        osc_refuse(server, m, "value is not 0 to 65535");
    } else {
        const auto raw = static_cast<std::uint16_t>(m.args[0].i);
        param_set_linked(s, id, osc_clamp_value(s, id, raw), true);
    }
}

// A read answers with the 0-to-1 position and the value as text. A write must be finite, because
// NaN or infinity has no step on the control.
void position(OscServer& server, const OscMessage& m, ParamId id) {
    ParamStore& s = *server.store;
    if (osc_args_are(m, "")) {
        OscMessage& r = begin(server, m, m.address);
        osc_add_float(r, osc_position(s, id));
        osc_add_text(r, param_text(s, id));
        send(server);
    } else if (!osc_args_are(m, "f")) {
        osc_refuse(server, m, "wants one float, or nothing to read");
    } else if (!std::isfinite(m.args[0].f)) {
        osc_refuse(server, m, "position is not a number");
    } else {
        param_set_linked(s, id, osc_value_at(s, id, m.args[0].f), true);
    }
}

void page(OscServer& server, const OscMessage& m) {
    const OscHooks& h = server.hooks;
    if (osc_args_are(m, "")) {
        osc_add_text(begin(server, m, m.address), h.page_on_screen ? h.page_on_screen(h.user) : "");
        send(server);
        return;
    }
    // "si" is tested first so that has_arg is known. Without it, arg 0 is passed.
    const bool has_arg = osc_args_are(m, "si");
    if (!has_arg && !osc_args_are(m, "s")) {
        osc_refuse(server, m, "wants a page name and an optional int");
        return;
    }
    // Without a show_page hook, every page request is refused with "no pages".
    const char* why = h.show_page
                          ? h.show_page(h.user, m.args[0].s, has_arg ? m.args[1].i : 0, has_arg)
                          : "no pages";
    if (why) osc_refuse(server, m, why);
}

bool all_ints(const OscMessage& m) {
    for (int k = 0; k < m.argc; ++k)
        if (m.args[k].type != OSC_INT) return false;
    return true;
}

// A family and two channel numbers, or a source's channel code and the
// codes of one or more targets of its family.
void copy(OscServer& server, const OscMessage& m) {
    ChannelRef source, target;
    unsigned targets[OSC_ARG_MAX];
    int count = 0;
    // In the family form, both numbers resolve against the same family name, so there is exactly
    // one target.
    if (osc_args_are(m, "sii")) {
        if (!osc_channel(m.args[0].s, m.args[1].i, &source) ||
            !osc_channel(m.args[0].s, m.args[2].i, &target)) {
            osc_refuse(server, m, "unknown family or channel number out of range");
            return;
        }
        targets[count++] = target.index;
    } else if (m.argc >= 2 && all_ints(m)) {
        auto channel = [](std::int32_t code, ChannelRef* out) {
            // A negative code is rejected before the cast to unsigned, which would otherwise turn
            // -1 into a large code.
            return code >= 0 && channel_of_code(static_cast<unsigned>(code), out);
        };
        if (!channel(m.args[0].i, &source)) {
            osc_refuse(server, m, "source channel code out of range");
            return;
        }
        for (int k = 1; k < m.argc; ++k) {
            // A single bad target refuses the whole copy, so the hook is never called with only
            // part of the list.
            if (!channel(m.args[k].i, &target) || target.type != source.type) {
                osc_refuse(server, m, "a target is not a channel of the source's family");
                return;
            }
            targets[count++] = target.index;
        }
    } else {
        osc_refuse(server, m, "wants a family, a source and a target number, or channel codes");
        return;
    }
    const OscHooks& h = server.hooks;
    const char* why =
        h.copy ? h.copy(h.user, source.type, source.index, targets, count, m.peer) : "no copies";
    if (why) osc_refuse(server, m, why);
}

// Scenes 1 to 16 are called, saved and renamed; files move in and out of
// the first 12, as on the scene page.
void scene(OscServer& server, const OscMessage& m, OscSceneAction action) {
    if (action == OSC_SCENE_CURRENT) {
        // Handlers return void, so "return osc_refuse(...)" refuses and leaves in one statement.
        if (!osc_args_are(m, "")) return osc_refuse(server, m, "wants no argument");
        const int current = param_get(*server.store, ID_SCENE_NUMBER);
        OscMessage& r = begin(server, m, m.address);
        osc_add_int(r, current);
        osc_add_text(r, scene_name(*server.engine, current));
        return send(server);
    }
    const OscHooks& h = server.hooks;
    if (action == OSC_SCENE_UNDO_CALL) {
        if (!osc_args_are(m, "")) return osc_refuse(server, m, "wants no argument");
        const char* why = h.scene ? h.scene(h.user, action, 0, "", m.peer) : "no scenes";
        if (why) osc_refuse(server, m, why);
        return;
    }
    const bool with_text =
        action == OSC_SCENE_RENAME || action == OSC_SCENE_EXPORT || action == OSC_SCENE_IMPORT;
    if (!osc_args_are(m, with_text ? "is" : "i"))
        return osc_refuse(server, m,
                          with_text ? "wants a scene number and a text" : "wants a scene number");
    const bool file = action == OSC_SCENE_EXPORT || action == OSC_SCENE_IMPORT;
    const int n = m.args[0].i;
    // Exports and imports are bounded by SCENE_SLOTS, and the other actions by SCENE_COUNT.
    if (n < 1 || n > (file ? SCENE_SLOTS : SCENE_COUNT))
        return osc_refuse(server, m,
                          file ? "scene out of range (1-12)" : "scene out of range (1-16)");
    const char* why =
        h.scene ? h.scene(h.user, action, n, with_text ? m.args[1].s : "", m.peer) : "no scenes";
    if (why) osc_refuse(server, m, why);
}

void subscribe(OscServer& server, const OscMessage& m, std::uint32_t now) {
    // No argument asks for the full OSC_SUBSCRIBE_MAX_S. A value of 0 unsubscribes: osc_subscribe
    // then returns OSC_UNSUBSCRIBED, and the reply carries 0.
    long seconds = OSC_SUBSCRIBE_MAX_S;
    if (osc_args_are(m, "i")) {
        seconds = m.args[0].i;
    } else if (osc_args_are(m, "f") && std::isfinite(m.args[0].f)) {
        // The float is capped at 1e6 before rounding up, so lround stays in range. For example,
        // 0.2 becomes 1 second, and -0.5 gives ceil -0, which is 0 and unsubscribes.
        seconds = std::lround(std::ceil(std::fmin(m.args[0].f, 1e6f)));
    } else if (!osc_args_are(m, "")) {
        osc_refuse(server, m, "wants seconds (int or float), or nothing for 60");
        return;
    }
    if (seconds < 0) {
        osc_refuse(server, m, "seconds below 0");
        return;
    }
    // Clamped here too, so the reply states the seconds actually granted. For example, asking for
    // 300 is answered with 60.
    const auto granted = static_cast<std::uint32_t>(
        seconds > long{OSC_SUBSCRIBE_MAX_S} ? long{OSC_SUBSCRIBE_MAX_S} : seconds);
    if (osc_subscribe(server.subscribers, *server.store, m.peer, granted, now) ==
        OSC_SUBSCRIBERS_FULL) {
        osc_refuse(server, m, "eight subscribers already");
        return;
    }
    osc_add_int(begin(server, m, m.address), static_cast<std::int32_t>(granted));
    send(server);
}

// Link mode, online, device name, read complete, writes pending, writes
// abandoned, messages dropped with the queue full, datagrams dropped from
// senders not allowed, messages handled.
void status(OscServer& server, const OscMessage& m) {
    if (!osc_args_are(m, "")) {
        osc_refuse(server, m, "wants no argument");
        return;
    }
    const Engine& e = *server.engine;
    OscMessage& r = begin(server, m, m.address);
    osc_add_int(r, static_cast<std::int32_t>(e.link->mode));
    osc_add_int(r, e.link_online ? 1 : 0);
    osc_add_text(r, server.device_name);
    osc_add_int(r, e.status[STATUS_READ_DONE] ? 1 : 0);
    osc_add_int(r, param_pending_count(*server.store));
    osc_add_int(r, static_cast<std::int32_t>(server.store->values_abandoned));
    // These counters are atomics that the receiving thread also updates, so they are loaded rather
    // than read plainly.
    osc_add_int(r, static_cast<std::int32_t>(server.queue.dropped_full.load()));
    osc_add_int(r, static_cast<std::int32_t>(server.queue.dropped_not_allowed.load()));
    osc_add_int(r, static_cast<std::int32_t>(server.handled));
    send(server);
}

// This is the sink for osc_notify, and user is the OscServer. The 18-character prefix plus at most
// 10 digits and the NUL fit in 32 bytes.
void notify(void* user, const OscPeer& to, ParamId id, std::uint16_t v) {
    OscServer& server = *static_cast<OscServer*>(user);
    char address[32];
    std::snprintf(address, sizeof address, "/vorne32/param/id/%u", static_cast<unsigned>(id));
    osc_message_begin(server.out, to, address);
    osc_add_int(server.out, v);
    send(server);
}

} // namespace

// The reason comes before the refused address. refused counts only these replies, so it is a
// subset of handled.
void osc_refuse(OscServer& server, const OscMessage& m, const char* why) {
    ++server.refused;
    OscMessage& r = begin(server, m, OSC_ERROR_ADDRESS);
    osc_add_text(r, why);
    osc_add_text(r, m.address);
    send(server);
}

void osc_handle(OscServer& server, const OscMessage& m, std::uint32_t now) {
    // Counted before any check, so undecodable datagrams and refused messages are included in
    // handled.
    ++server.handled;
    if (m.decode == OSC_NOT_OSC) return osc_refuse(server, m, "not an OSC message");
    if (m.decode == OSC_TOO_LARGE) return osc_refuse(server, m, "message too large");
    // An unknown address routes to OSC_ROUTE_NONE, and its refusal text comes from osc_route.
    const OscRoute route = osc_route(m.address);
    // Each message is an input turn of the undo history; a run of values
    // for the same settings (a controller's fader sweep) is one entry.
    if (server.store->history)
        history_turn(*server.store->history,
                     route.kind == OSC_ROUTE_VALUE || route.kind == OSC_ROUTE_POSITION);
    switch (route.kind) {
    case OSC_ROUTE_VALUE:
        return value(server, m, route.id);
    case OSC_ROUTE_POSITION:
        return position(server, m, route.id);
    case OSC_ROUTE_PAGE:
        return page(server, m);
    case OSC_ROUTE_SUBSCRIBE:
        return subscribe(server, m, now);
    case OSC_ROUTE_STATUS:
        return status(server, m);
    case OSC_ROUTE_COPY:
        return copy(server, m);
    case OSC_ROUTE_SCENE:
        return scene(server, m, route.scene);
    case OSC_ROUTE_MEDIA:
        return osc_media(server, m, route.media, now);
    case OSC_ROUTE_UNDO:
    case OSC_ROUTE_REDO:
        return osc_undo(server, m, route.kind == OSC_ROUTE_REDO);
    case OSC_ROUTE_LINK:
        return osc_link(server, m, route.link);
    case OSC_ROUTE_NONE:
        return osc_refuse(server, m, route.refusal);
    }
}

void osc_take_messages(OscServer& server, std::uint32_t now) {
    // At most one ring's worth is handled per pass, so a sender that keeps the ring full cannot
    // hold the main loop here.
    for (int n = 0; n < OSC_QUEUE_SLOTS; ++n) {
        const OscMessage* m = osc_queue_front(server.queue);
        if (!m) return;
        osc_handle(server, *m, now);
        // The pop comes after handling because m points into the ring. Popping first would let the
        // receiver overwrite the slot while it is being handled.
        osc_queue_pop(server.queue);
    }
}

int osc_send_changes(OscServer& server, std::uint32_t now) {
    return osc_notify(server.subscribers, *server.store, now, {&server, notify});
}
