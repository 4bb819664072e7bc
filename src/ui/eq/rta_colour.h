// The analyser's colour choices: the palette's 18 main colours (red, pink,
// purple, deep purple, indigo, blue, light blue, cyan, teal, green, light
// green, lime, yellow, amber, orange, deep orange, brown, blue grey) as
// RGB565, chosen by the mixer's analyser-colour word.
#pragma once

#include <cstdint>

inline constexpr int RTA_COLOUR_COUNT = 18;
inline constexpr std::uint16_t RTA_COLOURS[RTA_COLOUR_COUNT] = {
    0xF206, 0xE8EC, 0x9936, 0x61D6, 0x3A96, 0x24BE, 0x055E, 0x05FA, 0x04B1,
    0x4D6A, 0x8E09, 0xCEE7, 0xFF47, 0xFE00, 0xFCC0, 0xFAA4, 0x7AA9, 0x63F1,
};
// Words outside the choices select the first.
inline constexpr std::uint16_t rta_colour(std::uint16_t word) {
    return RTA_COLOURS[word < RTA_COLOUR_COUNT ? word : 0];
}
