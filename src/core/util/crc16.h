// CRC-16/MODBUS: reflected polynomial 0xA001, initial value 0xFFFF, no final
// XOR. Guards every frame, every preset block and every scene file.
#pragma once

#include <cstddef>
#include <cstdint>

std::uint16_t crc16_modbus(const std::uint8_t* data, std::size_t length);
