/*
 * Keeps up to eight subscriber entries, plus one shared record of the last value sent for each
 * identifier and the time it was sent. osc_subscribe adds, renews or removes a peer after dropping
 * lapsed entries. osc_notify compares the store with that record and, once the 20 ms gap has
 * passed, sends each change to every live subscriber through the sink.
 */
#include "core/osc/osc_subscribers.h"

#include <cstring>

void osc_subscribers_init(OscSubscribers& subs) {
    for (OscSubscriber& sub : subs.list)
        sub = {};
    subs.live = 0;
}

namespace {

OscSubscriber* find(OscSubscribers& subs, const OscPeer& peer) {
    for (OscSubscriber& sub : subs.list)
        if (sub.used && sub.peer == peer) return &sub;
    return nullptr;
}

OscSubscriber* free_entry(OscSubscribers& subs) {
    for (OscSubscriber& sub : subs.list)
        if (!sub.used) return &sub;
    return nullptr;
}

// Later than, on a clock that wraps.
bool reached(std::uint32_t now, std::uint32_t at) {
    // The signed difference survives the clock's wrap. With at = 0xFFFFFFF0 and now = 0x10, now -
    // at is 0x20, which is positive, so the time is reached.
    return static_cast<std::int32_t>(now - at) >= 0;
}

void drop_lapsed(OscSubscribers& subs, std::uint32_t now) {
    for (OscSubscriber& sub : subs.list)
        if (sub.used && reached(now, sub.until)) {
            sub.used = false;
            --subs.live;
        }
}

} // namespace

OscSubscribeResult osc_subscribe(OscSubscribers& subs, const ParamStore& s, const OscPeer& peer,
                                 std::uint32_t seconds, std::uint32_t now) {
    drop_lapsed(subs, now);
    OscSubscriber* sub = find(subs, peer);
    if (seconds == 0) {
        if (sub) {
            sub->used = false;
            --subs.live;
        }
        return OSC_UNSUBSCRIBED;
    }
    if (!sub) {
        sub = free_entry(subs);
        if (!sub) return OSC_SUBSCRIBERS_FULL;
        // The first live subscriber resets the shared record to the store's current values, so
        // only later changes are sent. sent_at is backdated by the gap so that the first change
        // goes out at once.
        if (subs.live == 0) {
            std::memcpy(subs.heard, s.values, sizeof subs.heard);
            for (std::uint32_t& t : subs.sent_at)
                t = now - OSC_NOTIFY_GAP_MS;
        }
        *sub = {peer, 0, true};
        ++subs.live;
    }
    if (seconds > OSC_SUBSCRIBE_MAX_S) seconds = OSC_SUBSCRIBE_MAX_S;
    // seconds was capped just above, so seconds * 1000 cannot overflow. A wrap of now plus the
    // time is handled by reached.
    sub->until = now + seconds * 1000;
    return OSC_SUBSCRIBED;
}

int osc_notify(OscSubscribers& subs, const ParamStore& s, std::uint32_t now,
               const OscNotifySink& sink) {
    drop_lapsed(subs, now);
    if (subs.live == 0) return -1;
    int next = -1;
    for (unsigned id = 0; id < PARAM_COUNT; ++id) {
        const std::uint16_t v = s.values[id];
        if (v == subs.heard[id] || param_is_analyser(id)) continue;
        const std::uint32_t since = now - subs.sent_at[id];
        if (since < OSC_NOTIFY_GAP_MS) {
            const int wait = static_cast<int>(OSC_NOTIFY_GAP_MS - since);
            if (next < 0 || wait < next) next = wait;
            continue;
        }
        subs.heard[id] = v;
        subs.sent_at[id] = now;
        for (const OscSubscriber& sub : subs.list)
            if (sub.used && sink.notify)
                sink.notify(sink.user, sub.peer, static_cast<ParamId>(id), v);
    }
    return next;
}
