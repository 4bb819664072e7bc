/*
 * Computes CRC-16/MODBUS one byte at a time from a table built at compile time.
 */
#include "core/util/crc16.h"

#include <array>

namespace {

constexpr std::array<std::uint16_t, 256> build_table() {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xA001 : c >> 1;
        t[i] = static_cast<std::uint16_t>(c);
    }
    return t;
}

constexpr std::array<std::uint16_t, 256> TABLE = build_table();

} // namespace

std::uint16_t crc16_modbus(const std::uint8_t* data, std::size_t length) {
    unsigned crc = 0xFFFF;
    for (std::size_t i = 0; i < length; ++i)
        crc = (crc >> 8) ^ TABLE[(crc ^ data[i]) & 0xFF];
    return static_cast<std::uint16_t>(crc);
}
