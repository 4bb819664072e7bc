// The millisecond clock every timing of the device link and the protocol
// engine reads. Tests inject their own; the default is the monotonic clock.
#pragma once

#include <cstdint>

struct MsClock {
    std::uint32_t (*fn)(void* user) = nullptr;
    void* user = nullptr;
};

// Milliseconds of the monotonic clock, wrapping at 2^32.
std::uint32_t monotonic_ms();

inline std::uint32_t clock_now(const MsClock& c) {
    return c.fn ? c.fn(c.user) : monotonic_ms();
}
