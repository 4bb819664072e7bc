// The messages waiting for the main thread: a bounded ring that the port's
// receiving thread fills and the main loop's pass empties. One writer and one
// reader, no locks. A datagram that finds the ring full is dropped and
// counted; so is one from an address the port does not take.
#pragma once

#include "core/osc/osc_message.h"

#include <atomic>
#include <cstdint>

// At most this many messages wait between two passes of the main loop.
inline constexpr int OSC_QUEUE_SLOTS = 256;

struct OscQueue {
    OscMessage ring[OSC_QUEUE_SLOTS];
    std::atomic<std::uint32_t> written{0}; // messages committed by the receiver
    std::atomic<std::uint32_t> read{0};    // messages taken by the main thread
    std::atomic<std::uint32_t> dropped_full{0};
    std::atomic<std::uint32_t> dropped_not_allowed{0};
};

// Receiver side: the slot to fill next, or null (and one more drop counted)
// when the ring is full; osc_queue_commit publishes the filled slot.
OscMessage* osc_queue_reserve(OscQueue& q);
void osc_queue_commit(OscQueue& q);

// Main-thread side: the oldest waiting message, or null; osc_queue_pop
// frees its slot for the receiver.
const OscMessage* osc_queue_front(OscQueue& q);
void osc_queue_pop(OscQueue& q);
