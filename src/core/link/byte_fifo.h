// A byte queue between one producer thread (a link reader) and the main
// thread, without a lock: each index is written by one side only.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int BYTE_FIFO_SIZE = 1024; // holds at most 1023 bytes

struct ByteFifo {
    std::uint8_t data[BYTE_FIFO_SIZE];
    std::atomic<std::uint32_t> read{0};  // written by the consumer
    std::atomic<std::uint32_t> write{0}; // written by the producer
};

// Producer side: appends the bytes that fit and returns how many did; the
// rest are dropped.
int byte_fifo_push(ByteFifo& f, const std::uint8_t* bytes, int n);
// Producer side: how many bytes a push would take now (at least this many
// once the consumer has run).
int byte_fifo_room(const ByteFifo& f);
// Consumer side: takes up to max bytes; returns how many.
int byte_fifo_pop(ByteFifo& f, std::uint8_t* out, int max);
// Consumer side, with no producer running: empties the queue.
void byte_fifo_reset(ByteFifo& f);
