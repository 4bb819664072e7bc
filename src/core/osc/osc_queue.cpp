/*
 * A lock-free ring with one writer and one reader. Free-running counters index the slots modulo
 * OSC_QUEUE_SLOTS. The release increments pair with the other side's acquire loads, so a slot is
 * handed over only once it is fully written or fully read.
 */
#include "core/osc/osc_queue.h"

OscMessage* osc_queue_reserve(OscQueue& q) {
    const std::uint32_t w = q.written.load(std::memory_order_relaxed);
    // The unsigned difference counts the waiting messages even after the counters wrap. 256
    // divides 2^32, so slot indices stay continuous across the wrap.
    if (w - q.read.load(std::memory_order_acquire) >= OSC_QUEUE_SLOTS) {
        q.dropped_full.fetch_add(1, std::memory_order_relaxed);
        return nullptr;
    }
    return &q.ring[w % OSC_QUEUE_SLOTS];
}

void osc_queue_commit(OscQueue& q) {
    q.written.fetch_add(1, std::memory_order_release);
}

const OscMessage* osc_queue_front(OscQueue& q) {
    const std::uint32_t r = q.read.load(std::memory_order_relaxed);
    if (q.written.load(std::memory_order_acquire) == r) return nullptr;
    return &q.ring[r % OSC_QUEUE_SLOTS];
}

void osc_queue_pop(OscQueue& q) {
    q.read.fetch_add(1, std::memory_order_release);
}
