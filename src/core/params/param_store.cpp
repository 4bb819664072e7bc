/*
 * Mirrors every parameter in values and keeps it in step with the device through two send queues.
 * A local write goes through param_set, which records undo, stores the value and queues it in
 * sends. param_take_values hands the due pairs to the sender until param_acknowledge ends them; a
 * pair whose last transmission goes unanswered is marked given up, with its wanted value in lost,
 * and is requested again. Requests are drained by param_take_requests with the surface lock first,
 * and each ends when the device reports its pair.
 */
#include "core/params/param_store.h"

#include "core/history/undo_history.h"
#include "core/params/param_attr.h"
#include "core/params/preset.h"
#include "core/params/value_step.h"

#include <bit>
#include <cstring>

void param_store_init(ParamStore& s) {
    preset_build(s.values);
    // Copied after the preset is built, so defaults and values start equal.
    std::memcpy(s.defaults, s.values, sizeof s.defaults);
    queue_reset(s.sends);
    queue_reset(s.requests);
    s.notify_suppressed = false;
    s.values_abandoned = 0;
    std::memset(s.given_up, 0, sizeof s.given_up);
    std::memset(s.lost, 0, sizeof s.lost);
    std::memset(s.lost_heard, 0, sizeof s.lost_heard);
    s.history = nullptr;
    s.take_over_panel = false;
    s.local_device_present = false;
    s.disable_spectrum = false;
    s.hooks = ParamHooks{};
    s.engine_hooks = ParamEngineHooks{};
}

std::uint16_t param_get(const ParamStore& s, unsigned id) {
    return param_valid(id) ? s.values[id] : 0;
}

std::uint16_t param_default(const ParamStore& s, unsigned id) {
    return param_valid(id) ? s.defaults[id] : 0;
}

namespace {

void mark_given_up(ParamStore& s, unsigned id, bool on) {
    // The bit layout is shared by given_up and lost_heard: id 70 is bit 6 of word 2. The heard bit
    // is cleared either way, so a fresh give-up starts unheard. lost takes values[id], which still
    // holds the written value when this runs.
    const std::uint32_t bit = 1u << (id & 31);
    s.lost_heard[id >> 5] &= ~bit;
    if (on) {
        s.given_up[id >> 5] |= bit;
        s.lost[id] = s.values[id];
    } else {
        s.given_up[id >> 5] &= ~bit;
    }
}

// Runs for every stored value, whatever its source.
void run_change_hooks(ParamStore& s, unsigned id) {
    if (!s.hooks.panel_refresh || !(s.local_device_present || s.take_over_panel)) return;
    const ChannelType t = param_channel_type(id);
    // Only channel types from CH_INPUT to CH_DCA in enum order refresh the panel, and only when a
    // panel is attached or served.
    if (t >= CH_INPUT && t <= CH_DCA) s.hooks.panel_refresh(s.hooks.user);
}

} // namespace

void param_store_only(ParamStore& s, unsigned id, std::uint16_t value) {
    if (!param_valid(id)) return;
    s.values[id] = value;
    run_change_hooks(s, id);
}

void param_set(ParamStore& s, unsigned id, std::uint16_t value) {
    if (!param_valid(id)) return;
    // History gets the old value before it is overwritten. A new write clears any give-up and
    // restarts four transmissions, even when the identifier was already queued.
    if (s.history) history_record(*s.history, id, s.values[id], value);
    s.values[id] = value;
    run_change_hooks(s, id);
    mark_given_up(s, id, false);
    queue_push(s.sends, static_cast<int>(id));
    if (s.take_over_panel && param_kind(id) == 15 && s.hooks.panel_level)
        s.hooks.panel_level(s.hooks.user, static_cast<ParamId>(id), value);
}

void notify_page(ParamStore& s, unsigned id) {
    if (s.notify_suppressed || !s.hooks.notify) return;
    s.hooks.notify(s.hooks.user, static_cast<ParamId>(id), param_get(s, id));
}

std::uint16_t param_step(ParamStore& s, unsigned id, int direction, int selector) {
    const std::uint16_t next = value_step(s, id, direction, selector);
    // An unchanged step neither queues a send nor notifies the page.
    if (next != param_get(s, id)) param_set_linked(s, id, next, true);
    return param_get(s, id);
}

bool param_analyser_suppressed(const ParamStore& s) {
    return s.disable_spectrum || (s.engine_hooks.analyser_suppressed &&
                                  s.engine_hooks.analyser_suppressed(s.engine_hooks.user));
}

void param_request(ParamStore& s, unsigned id) {
    if (!param_valid(id)) return;
    const int i = static_cast<int>(id);
    // A suppressed analyser identifier has its state re-armed but gets no bit, so queue_walk never
    // visits it.
    if (!(param_is_analyser(id) && param_analyser_suppressed(s))) queue_set_bit(s.requests, i);
    s.requests.state[i] = send_state_queue(s.requests.state[i]);
}

void param_request_range(ParamStore& s, unsigned first, unsigned last) {
    // Both ends are inclusive, and the loop stops at the first identifier outside the space.
    for (unsigned id = first; id <= last && param_valid(id); ++id)
        param_request(s, id);
}

void param_request_all(ParamStore& s) {
    // Queued sends are marked given up before their bits are cleared, because those bits are the
    // only record of them. lost takes each one's current value.
    for (int w = 0; w < SendQueue<PARAM_COUNT>::WORDS; ++w)
        for (std::uint32_t bits = s.sends.bits[w]; bits; bits &= bits - 1)
            mark_given_up(s, static_cast<unsigned>(w * 32 + std::countr_zero(bits)), true);
    queue_clear_bits(s.sends);
    for (auto& w : s.requests.bits)
        w = 0;
    const bool suppressed = param_analyser_suppressed(s);
    for (int id = 0; id < PARAM_COUNT; ++id) {
        if (!(suppressed && param_is_analyser(static_cast<unsigned>(id))))
            s.requests.bits[id >> 5] |= 1u << (id & 31);
        s.requests.state[id] = send_state_queue(s.requests.state[id]);
    }
    s.requests.pending = true;
}

void param_request_all_with_names(ParamStore& s) {
    param_request_all(s);
    if (s.engine_hooks.request_names) s.engine_hooks.request_names(s.engine_hooks.user);
}

void param_cancel_all(ParamStore& s) {
    // Only bits are cleared: the states stay, and dropped sends are not marked given up.
    queue_clear_bits(s.sends);
    queue_clear_bits(s.requests);
    if (s.engine_hooks.cancel_queues) s.engine_hooks.cancel_queues(s.engine_hooks.user);
}

void param_apply_reported(ParamStore& s, unsigned id, std::uint16_t value) {
    if (!param_valid(id)) return;
    // A write of this surface still on its way is newer than what the device
    // reports (a read answered before the write arrived, another surface's
    // earlier change): kept, or the report would be sent in its place.
    if (!queue_has(s.sends, static_cast<int>(id))) {
        s.values[id] = value;
        run_change_hooks(s, id);
        // Records that the device spoke for an identifier whose give-up is still open.
        if (param_given_up(s, id)) s.lost_heard[id >> 5] |= 1u << (id & 31);
    }
    // The request ends even when the reported value was not stored.
    queue_end(s.requests, static_cast<int>(id));
}

namespace {
unsigned be16(const std::uint8_t* p) {
    return static_cast<unsigned>(p[0] << 8 | p[1]);
}
} // namespace

void param_apply_frame(ParamStore& s, const std::uint8_t* pairs, int n_pairs, int origin) {
    // Each pair takes four bytes, with pair k at byte 4k, so pair 2 starts at byte 8. Every pair
    // is stored before any hook runs, so a hook reading the store sees the whole frame.
    for (int k = 0; k < n_pairs; ++k)
        param_apply_reported(s, be16(pairs + 4 * k),
                             static_cast<std::uint16_t>(be16(pairs + 4 * k + 2)));
    if (!s.hooks.reported) return;
    for (int k = 0; k < n_pairs; ++k) {
        const unsigned id = be16(pairs + 4 * k);
        // This is the same queue_has test as in param_apply_reported, so a value held back for a
        // pending write is not reported either.
        if (!param_valid(id) || param_is_analyser(id) || queue_has(s.sends, static_cast<int>(id)))
            continue;
        s.hooks.reported(s.hooks.user, static_cast<ParamId>(id),
                         static_cast<std::uint16_t>(be16(pairs + 4 * k + 2)), origin);
    }
}

void param_acknowledge(ParamStore& s, unsigned id, std::uint16_t value) {
    // An acknowledgement of 10 that arrives after 12 was written is ignored, so 12 keeps its
    // transmissions.
    if (!param_valid(id) || s.values[id] != value) return;
    queue_end(s.sends, static_cast<int>(id));
    mark_given_up(s, id, false);
}

bool param_given_up(const ParamStore& s, unsigned id) {
    return param_valid(id) && (s.given_up[id >> 5] >> (id & 31) & 1u);
}

namespace {
int bits_set(const std::uint32_t* words, int n) {
    int count = 0;
    for (int w = 0; w < n; ++w)
        count += std::popcount(words[w]);
    return count;
}
} // namespace

int param_given_up_count(const ParamStore& s) {
    return bits_set(s.given_up, SendQueue<PARAM_COUNT>::WORDS);
}

int param_pending_count(const ParamStore& s) {
    return bits_set(s.sends.bits, SendQueue<PARAM_COUNT>::WORDS);
}

std::uint16_t param_lost_value(const ParamStore& s, unsigned id) {
    return param_given_up(s, id) ? s.lost[id] : param_get(s, id);
}

bool param_lost_heard(const ParamStore& s, unsigned id) {
    return param_given_up(s, id) && (s.lost_heard[id >> 5] >> (id & 31) & 1u);
}

bool param_send_again(ParamStore& s, unsigned id) {
    if (!param_given_up(s, id)) return false;
    // Written with param_set directly, without the link and group rules.
    param_set(s, id, s.lost[id]);
    notify_page(s, id);
    return true;
}

int param_take_values(ParamStore& s, ParamPair* out, int max) {
    // max bounds both the due items and the stepped items. The return value is the number of pairs
    // written to out.
    return queue_walk(s.sends, max, max, [&](int i) {
        *out++ = {static_cast<ParamId>(i), s.values[i]};
        // The walk ends an item before its last transmission.
        if (!queue_has(s.sends, i)) {
            // queue_walk clears the bit on the last transmission before calling due, so a missing
            // bit means this pair goes out for the final time. lost takes the value being sent.
            ++s.values_abandoned;
            mark_given_up(s, static_cast<unsigned>(i), true);
            // What the device holds instead is known after its answer.
            param_request(s, static_cast<unsigned>(i));
        }
    });
}

int param_take_requests(ParamStore& s, ParamId* out, int max) {
    // Nothing is taken, not even the lock, while the queue is marked idle.
    if (!s.requests.pending || max <= 0) return 0;
    int n = 0, processed = 0;
    // The surface lock state leads every batch, so that a locked surface is
    // known before anything else arrives.
    // A cancelled request keeps its state but not its bit: only a queued one
    // is sent.
    std::uint8_t& lock = s.requests.state[ID_SURFACE_LOCK];
    if (queue_has(s.requests, ID_SURFACE_LOCK) && send_state_active(lock)) {
        const SendStep step = send_state_step(lock);
        if (step == SEND_STEP_SEND_LAST)
            s.requests.bits[ID_SURFACE_LOCK >> 5] &= ~(1u << (ID_SURFACE_LOCK & 31));
        // The lock counts as processed even on a waiting pass. Its bit is cleared by hand, as
        // queue_walk would clear it.
        ++processed;
        if (step != SEND_STEP_WAIT) out[n++] = ID_SURFACE_LOCK;
    }
    if (n >= max || processed >= max) return n;
    // The walk skips the lock and gets only what is left: with max 60 and the lock sent, it may
    // return 59 due items after 59 processed.
    queue_walk(
        s.requests, max - n, max - processed, [&](int i) { out[n++] = static_cast<ParamId>(i); },
        ID_SURFACE_LOCK);
    return n;
}
