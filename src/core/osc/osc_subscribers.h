// Who follows the changes through the control port: at most eight senders,
// each for at most 60 s at a time (renewed by subscribing again). Every
// identifier whose value differs from what the subscribers last heard is
// sent to all of them, at most once every 20 ms per identifier, whatever
// changed it (the device, this surface, the port). Meter and analyser words
// move all the time and are not sent.
#pragma once

#include "core/osc/osc_message.h"
#include "core/params/param_store.h"

#include <cstdint>

inline constexpr int OSC_SUBSCRIBERS_MAX = 8;
inline constexpr std::uint32_t OSC_SUBSCRIBE_MAX_S = 60;
inline constexpr std::uint32_t OSC_NOTIFY_GAP_MS = 20;

struct OscSubscriber {
    OscPeer peer;
    std::uint32_t until; // lapses at this time (ms)
    bool used;
};

struct OscSubscribers {
    OscSubscriber list[OSC_SUBSCRIBERS_MAX];
    int live;
    std::uint16_t heard[PARAM_COUNT];   // the values subscribers last heard
    std::uint32_t sent_at[PARAM_COUNT]; // when each identifier was last sent
};

// Where notifications go.
struct OscNotifySink {
    void* user = nullptr;
    void (*notify)(void* user, const OscPeer& to, ParamId id, std::uint16_t value) = nullptr;
};

void osc_subscribers_init(OscSubscribers& subs);

enum OscSubscribeResult { OSC_SUBSCRIBED, OSC_UNSUBSCRIBED, OSC_SUBSCRIBERS_FULL };

// Subscribes peer for seconds (at most OSC_SUBSCRIBE_MAX_S) from now, or
// renews its subscription; 0 seconds ends it. The first subscriber starts
// from the store's values as they are.
OscSubscribeResult osc_subscribe(OscSubscribers& subs, const ParamStore& s, const OscPeer& peer,
                                 std::uint32_t seconds, std::uint32_t now);

// Drops lapsed subscribers and sends every change that is due. Returns the
// milliseconds until a change held back by the 20 ms gap falls due, or -1
// when none waits.
int osc_notify(OscSubscribers& subs, const ParamStore& s, std::uint32_t now,
               const OscNotifySink& sink);
