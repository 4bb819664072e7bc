// OSC messages to and from their bytes on the wire, through liblo. Shared by
// the program's control port, its command-line client and their tests.
#pragma once

#include "core/osc/osc_message.h"

#include <cstddef>

// The largest datagram the port reads.
inline constexpr std::size_t OSC_DATAGRAM_MAX = 8192;

// Decodes one datagram into m (the peer is left as it is). A datagram that
// is not one OSC message, and one past the message's fixed sizes, is marked
// so in m.decode.
void osc_decode(const void* data, std::size_t n, OscMessage& m);
// Encodes m into buf; the length, or 0 when it does not fit.
std::size_t osc_encode(const OscMessage& m, void* buf, std::size_t cap);
