// The checksum a scene file keeps of its texts (the device code and type,
// the values).
#pragma once

#include "core/util/crc16.h"

#include <cstddef>
#include <cstdint>

inline std::uint16_t scene_text_crc(const char* text, std::size_t n) {
    return crc16_modbus(reinterpret_cast<const std::uint8_t*>(text), n);
}
