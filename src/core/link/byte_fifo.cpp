/*
 * A single-producer, single-consumer ring in which one slot always stays empty. read equal to
 * write means empty, and write + 1 equal to read means full. Each side loads the other side's
 * index with acquire and stores its own with release, so the bytes are visible before the index
 * that covers them.
 */
#include "core/link/byte_fifo.h"

int byte_fifo_push(ByteFifo& f, const std::uint8_t* bytes, int n) {
    std::uint32_t w = f.write.load(std::memory_order_relaxed);
    const std::uint32_t r = f.read.load(std::memory_order_acquire);
    int pushed = 0;
    for (; pushed < n; ++pushed) {
        // With read at 0 and write at 1023, next wraps to 0 and the push stops, which is why the
        // queue holds at most 1023 bytes.
        const std::uint32_t next = (w + 1) % BYTE_FIFO_SIZE;
        if (next == r) break;
        f.data[w] = bytes[pushed];
        w = next;
    }
    f.write.store(w, std::memory_order_release);
    return pushed;
}

int byte_fifo_room(const ByteFifo& f) {
    const std::uint32_t w = f.write.load(std::memory_order_relaxed);
    const std::uint32_t r = f.read.load(std::memory_order_acquire);
    // Example: r = 5 and w = 10 give (5 + 1024 - 10 - 1) % 1024 = 1018 bytes of room.
    return static_cast<int>((r + BYTE_FIFO_SIZE - w - 1) % BYTE_FIFO_SIZE);
}

int byte_fifo_pop(ByteFifo& f, std::uint8_t* out, int max) {
    std::uint32_t r = f.read.load(std::memory_order_relaxed);
    const std::uint32_t w = f.write.load(std::memory_order_acquire);
    int n = 0;
    for (; n < max && r != w; ++n) {
        out[n] = f.data[r];
        r = (r + 1) % BYTE_FIFO_SIZE;
    }
    f.read.store(r, std::memory_order_release);
    return n;
}

void byte_fifo_reset(ByteFifo& f) {
    f.read.store(0);
    f.write.store(0);
}
