// Colours are given as 16-bit RGB565 words throughout the interface; this
// expands them to 24 bits by bit replication (0x5AEB gives #5A5D5A).
#pragma once

#include <QColor>

#include <cstdint>

QColor rgb565(std::uint16_t c, int alpha = 255);

// The colours every page shares.
namespace ui_color {
inline constexpr std::uint16_t WHITE = 0xFFFF;
inline constexpr std::uint16_t BLACK = 0x0000;
inline constexpr std::uint16_t SUCCESS = 0x07E0; // toasts: green
inline constexpr std::uint16_t FAILURE = 0xF800; // red
inline constexpr std::uint16_t WARNING = 0xFFE0; // yellow
// The channel overview's cards and the strips beside them.
inline constexpr std::uint16_t CARD_BG = 0x1106;
inline constexpr std::uint16_t CARD_BG_CHECKED = 0x2ACF;
inline constexpr std::uint16_t CARD_BORDER_CHECKED = 0x4D3A;
} // namespace ui_color
