/*
 * Builds and checks device link frames; both compute the CRC over the same first L bytes, so any
 * frame frame_build writes passes frame_valid.
 */
#include "core/protocol/frame.h"

#include "core/util/crc16.h"

#include <cstring>

int frame_build(std::uint8_t* out, int capacity, std::uint8_t type, const std::uint8_t* payload,
                int length) {
    if (length < 0 || length + 5 > capacity || length + 5 > FRAME_MAX) return 0;
    out[0] = FRAME_START;
    // L counts the start marker, the length byte, the type and the payload: a 2-byte payload gives
    // L = 5 and a 7-byte frame.
    out[1] = static_cast<std::uint8_t>(length + 3);
    out[2] = type;
    if (length) std::memmove(out + 3, payload, static_cast<std::size_t>(length));
    be16_put(out + 3 + length, crc16_modbus(out, static_cast<std::size_t>(length + 3)));
    return length + 5;
}

bool frame_valid(const std::uint8_t* bytes, int length) {
    if (length < 5 || bytes[0] != FRAME_START) return false;
    const int l = bytes[1];
    if (l < 3 || length < l + 2) return false;
    return crc16_modbus(bytes, static_cast<std::size_t>(l)) == be16_at(bytes + l);
}
