// The fixed tables of the EQ graph: its frequency and gain axes with their
// labels, the analyser's band centres, and its colours.
#pragma once

#include <cstdint>
#include <span>

// One axis line: its value, its label ("" for none) and, once laid out, its
// pixel position inside the plot.
struct EqAxisEntry {
    double value;
    char label[8];
    int position;
};

// 14 Hz to 24 kHz, labelled at 20, 50, 100, ... 20K; the first entry's label
// names the unit.
std::span<const EqAxisEntry> eq_default_freq_table();
// -12 to +12 dB in steps of 3, labelled every 6 dB; the first label names
// the unit.
std::span<const EqAxisEntry> eq_default_gain_table();

inline constexpr int EQ_RTA_BANDS = 32;
// The analyser's band centres in Hz, one per bar.
extern const float EQ_RTA_CENTRES[EQ_RTA_BANDS];

namespace eq_color {
inline constexpr std::uint16_t BACKGROUND = 0x0000;
inline constexpr std::uint16_t GRID_OUTER = 0x738E;
inline constexpr std::uint16_t GRID_INNER = 0x4A49;
inline constexpr std::uint16_t ZERO_LINE = 0x3186; // compact form without a grid
inline constexpr std::uint16_t SELECTED_CURVE = 0x4A49;
inline constexpr std::uint16_t HIGH_PASS = 0xF800;
inline constexpr std::uint16_t LOW_PASS = 0x001F;
inline constexpr std::uint16_t BAND = 0xFB37; // band points and the tooltip box
inline constexpr std::uint16_t SELECTED = 0x07E0;
inline constexpr std::uint16_t TEXT = 0xFFFF;
inline constexpr std::uint16_t RTA = 0x041F;
// The palette's main red (#F44336) and main blue (#2196F3) as RGB565: the
// default curve colour, and the one the editors choose.
inline constexpr std::uint16_t MAIN_RED = 0xF206;
inline constexpr std::uint16_t MAIN_BLUE = 0x24BE;
} // namespace eq_color
