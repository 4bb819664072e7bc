// A discovery answer as a mixer sends it: the handshake frame type with the
// device code, the device type and the name.
#pragma once

#include "core/util/crc16.h"

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> discovery_answer(std::uint8_t type, std::uint16_t code,
                                                  std::uint8_t dev_type, const std::string& name) {
    std::vector<std::uint8_t> f = {
        0x80, 0, type, 0, std::uint8_t(code >> 8), std::uint8_t(code), dev_type, 0};
    for (char c : name)
        f.push_back(static_cast<std::uint8_t>(c));
    f[1] = static_cast<std::uint8_t>(f.size());
    const std::uint16_t crc = crc16_modbus(f.data(), f.size());
    f.push_back(std::uint8_t(crc >> 8));
    f.push_back(std::uint8_t(crc));
    return f;
}
