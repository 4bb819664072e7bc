// A queue of items that are sent repeatedly until acknowledged: one bit per
// pending item plus a SendState byte per item. Used for parameter values and
// requests, and by the protocol engine for names, scene calls and panel
// positions.
#pragma once

#include <bit>
#include <cstdint>

// SendState byte: bits 0-2 count down scheduler passes, bits 3-5 count the
// transmissions still to make, bits 6-7 belong to the owner and are kept.
inline constexpr std::uint8_t SEND_STATE_KEEP = 0xC0;
inline constexpr std::uint8_t SEND_STATE_QUEUED = 0x20;  // four transmissions, first one now
inline constexpr std::uint8_t SEND_STATE_REPEAT_GAP = 5; // passes between transmissions - 1

inline constexpr std::uint8_t send_state_queue(std::uint8_t s) {
    return static_cast<std::uint8_t>((s & SEND_STATE_KEEP) | SEND_STATE_QUEUED);
}
inline constexpr std::uint8_t send_state_end(std::uint8_t s) {
    return static_cast<std::uint8_t>(s & SEND_STATE_KEEP);
}
inline constexpr bool send_state_active(std::uint8_t s) {
    return (s & 0x38) != 0;
}

enum SendStep { SEND_STEP_WAIT, SEND_STEP_SEND, SEND_STEP_SEND_LAST };

// One scheduler pass over an active state: count down, or transmit and
// re-arm the countdown, or transmit for the last time and end the item.
inline SendStep send_state_step(std::uint8_t& s) {
    if (s & 7) {
        --s;
        return SEND_STEP_WAIT;
    }
    const unsigned left = (s >> 3) & 7;
    if (left > 1) {
        s = static_cast<std::uint8_t>((s & SEND_STATE_KEEP) | ((left - 1) << 3) |
                                      SEND_STATE_REPEAT_GAP);
        return SEND_STEP_SEND;
    }
    s = send_state_end(s);
    return SEND_STEP_SEND_LAST;
}

template <int N> struct SendQueue {
    static constexpr int COUNT = N;
    static constexpr int WORDS = (N + 31) / 32;
    std::uint32_t bits[WORDS];
    std::uint8_t state[N];
    bool pending; // at least one bit may be set
};

template <int N> void queue_reset(SendQueue<N>& q) {
    for (auto& w : q.bits)
        w = 0;
    for (auto& s : q.state)
        s = 0;
    q.pending = false;
}

template <int N> bool queue_has(const SendQueue<N>& q, int i) {
    return (q.bits[i >> 5] >> (i & 31)) & 1u;
}

template <int N> void queue_set_bit(SendQueue<N>& q, int i) {
    q.bits[i >> 5] |= 1u << (i & 31);
    q.pending = true;
}

// Queue item i: four transmissions, the first in the next pass.
template <int N> void queue_push(SendQueue<N>& q, int i) {
    queue_set_bit(q, i);
    q.state[i] = send_state_queue(q.state[i]);
}

// End item i: acknowledged or answered.
template <int N> void queue_end(SendQueue<N>& q, int i) {
    q.bits[i >> 5] &= ~(1u << (i & 31));
    q.state[i] = send_state_end(q.state[i]);
}

// End item i on an acknowledgement that names the item but not what was
// sent: an item queued again and not transmitted since cannot have been
// acknowledged yet (the answer belongs to the content before it), so it stays.
template <int N> void queue_end_sent(SendQueue<N>& q, int i) {
    if (queue_has(q, i) && q.state[i] == send_state_queue(q.state[i])) return;
    queue_end(q, i);
}

// Clears every bit and the pending flag; the states stay as they are.
template <int N> void queue_clear_bits(SendQueue<N>& q) {
    for (auto& w : q.bits)
        w = 0;
    q.pending = false;
}

// One scheduler pass: walks the set bits in order, steps each active item and
// calls due(i) for every item to transmit now. Stops after max_due items are
// due or max_processed items were stepped. A walk that finds no set bit at
// all marks the queue idle. Zero words cost one test each. Returns the number
// of due items.
template <int N, class Due>
int queue_walk(SendQueue<N>& q, int max_due, int max_processed, Due&& due, int skip = -1) {
    if (!q.pending) return 0;
    int n_due = 0, processed = 0;
    bool any = false;
    for (int w = 0; w < SendQueue<N>::WORDS; ++w) {
        std::uint32_t word = q.bits[w];
        if (!word) continue;
        any = true;
        while (word) {
            const int i = w * 32 + std::countr_zero(word);
            word &= word - 1;
            std::uint8_t& s = q.state[i];
            if (i == skip || !send_state_active(s)) continue;
            const SendStep step = send_state_step(s);
            if (step == SEND_STEP_SEND_LAST) q.bits[w] &= ~(1u << (i & 31));
            ++processed;
            if (step != SEND_STEP_WAIT) {
                due(i);
                ++n_due;
            }
            if (n_due >= max_due || processed >= max_processed) return n_due;
        }
    }
    if (!any) q.pending = false;
    return n_due;
}
