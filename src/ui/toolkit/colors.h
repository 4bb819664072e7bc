// The interface's palette: every colour it draws with has a name here. The
// colours are 16-bit RGB565 words, as the mixer's own screens use them;
// rgb565 expands one to 24 bits by bit replication (0x5AEB gives #5A5D5A).
#pragma once

#include <QColor>

#include <cstdint>

class QWidget;

QColor rgb565(std::uint16_t c, int alpha = 255);

// Makes a label (or any widget that writes in its palette's text colour)
// write white, whatever its parent's foreground role.
void white_text(QWidget* w);

namespace ui_color {
inline constexpr std::uint16_t WHITE = 0xFFFF;
inline constexpr std::uint16_t BLACK = 0x0000;
inline constexpr std::uint16_t SUCCESS = 0x07E0; // toasts, lit bars: green
inline constexpr std::uint16_t FAILURE = 0xF800; // offline, errors: red
inline constexpr std::uint16_t WARNING = 0xFFE0; // yellow
inline constexpr std::uint16_t AMBER = 0xFCC0;   // questions, send sliders
inline constexpr std::uint16_t GREY_TEXT = 0x8410;
inline constexpr std::uint16_t LIGHT_BORDER = 0xD6DB; // section and slider borders
inline constexpr std::uint16_t ONLINE = 0x57EF;       // link icon online, fader fill
inline constexpr std::uint16_t DARK_PANEL = 0x1082;   // small EQ curves, the colour picker
inline constexpr std::uint16_t SPINNER_TRACK = 0x4208;
inline constexpr std::uint16_t SPINNER_ARC = 0x34DF;

// Raised grey: buttons, value labels, the plain device row.
inline constexpr std::uint16_t RAISED_TOP = 0x5AEB;
inline constexpr std::uint16_t RAISED_BOTTOM = 0x3186;
inline constexpr std::uint16_t RAISED_ACTIVE = 0x0377;

// Buttons: the gradient schemes (top, bottom) and the flat ones.
inline constexpr std::uint16_t SCHEME_BLUE_TOP = 0x34DF, SCHEME_BLUE_BOTTOM = 0x020F;
inline constexpr std::uint16_t SCHEME_MUTE_TOP = 0xE002, SCHEME_MUTE_BOTTOM = 0x7800;
inline constexpr std::uint16_t SCHEME_SOLO_TOP = 0xF4C0, SCHEME_SOLO_BOTTOM = 0x6A40;
inline constexpr std::uint16_t SCHEME_ON_TOP = 0x156C, SCHEME_ON_BOTTOM = 0x0286;
inline constexpr std::uint16_t SCHEME_GREEN_TOP = 0x2567, SCHEME_GREEN_BOTTOM = 0x0300;
inline constexpr std::uint16_t FLAT_DARK_GREEN = 0x12E3, FLAT_DARK_GREEN_BORDER = 0x1E26;
inline constexpr std::uint16_t FLAT_PURPLE = 0x8050, FLAT_PURPLE_BORDER = 0xC8D9;
inline constexpr std::uint16_t FLAT_GOLD = 0xE505, FLAT_GOLD_BORDER = 0xFEE5;
inline constexpr std::uint16_t FLAT_BLUE_BORDER = 0x061E;
inline constexpr std::uint16_t PROGRESS_TRACK = 0x39E8;
// The value button: frame and value field, plain and active.
inline constexpr std::uint16_t VALUE_FRAME = 0x52CB, VALUE_FIELD = 0x39E8;
inline constexpr std::uint16_t VALUE_FIELD_ACTIVE = 0x146A;

// The channel overview's cards and the strips beside them.
inline constexpr std::uint16_t CARD_BG = 0x1106;
inline constexpr std::uint16_t CARD_BG_CHECKED = 0x2ACF;
inline constexpr std::uint16_t CARD_BORDER_CHECKED = 0x4D3A;
inline constexpr std::uint16_t STRIP_BG = 0x1988;
inline constexpr std::uint16_t GATE_LIT = 0x1FA0;
inline constexpr std::uint16_t COMP_LIT = 0xD040;
inline constexpr std::uint16_t SEND_PRE_FADER = 0x56E8;
inline constexpr std::uint16_t DEVICE_ROW_CHECKED = 0x0580;

// The meter bridge.
inline constexpr std::uint16_t BRIDGE_BORDER = 0x5DFD;
inline constexpr std::uint16_t BRIDGE_NAME_ROW = 0x43F4;
inline constexpr std::uint16_t BRIDGE_NAME_LINE = 0x4476;
inline constexpr std::uint16_t BRIDGE_NAME_ROW_2 = 0x3B71;

// Frames: the global bar and the editor header.
inline constexpr std::uint16_t GLOBAL_BAR_BG = 0x4208;
inline constexpr std::uint16_t GLOBAL_SLIDER_BG = 0x2104;
inline constexpr std::uint16_t GLOBAL_TAB_BORDER = 0xA514;
inline constexpr std::uint16_t GLOBAL_SEPARATOR = 0x630C;
inline constexpr std::uint16_t HEADER_LINE = 0x1E86;
inline constexpr std::uint16_t HEADER_TITLE_BG = 0x0AE3;

// Widgets.
inline constexpr std::uint16_t FADER_TRACK = 0x0000;
inline constexpr std::uint16_t FADER_TICKS = 0xB5B6; // tick lines and scale labels
inline constexpr std::uint16_t FADER_CARD_BORDER = 0xE71C;
inline constexpr std::uint16_t FADER_KNOB_FALLBACK = 0x4D6A; // when the image is missing
inline constexpr std::uint16_t METER_SCALE = 0xC618;
inline constexpr std::uint16_t METER_RED = 0xD0A2, METER_YELLOW = 0xBD20, METER_GREEN = 0x0406;
inline constexpr std::uint16_t GR_METER_BG = 0x6000, GR_METER_LIT = 0xC800;
inline constexpr std::uint16_t MATRIX_LINE = 0xCE59;
inline constexpr std::uint16_t LIST_SELECTED_BG = 0x5C7C;
inline constexpr std::uint16_t BANK_BAR = 0x0780;
inline constexpr std::uint16_t PAN_TRACK = 0x9CD3;
inline constexpr std::uint16_t PAN_CENTRE = 0xF81F;
} // namespace ui_color

// The EQ graph's colours.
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

// The gate and compressor graphs' colours.
namespace dyn_color {
inline constexpr std::uint16_t BACKGROUND = 0x0000;
inline constexpr std::uint16_t GRID_INNER = 0x4208;
inline constexpr std::uint16_t GRID_OUTER = 0x630C;
inline constexpr std::uint16_t TEXT = 0xFFFF;
inline constexpr std::uint16_t GATE_CURVE = 0x07E0; // green
inline constexpr std::uint16_t COMP_CURVE = 0xFFE0; // yellow
// The palette's main orange (#FF9800) and main grey (#9E9E9E) as RGB565:
// the points of a graph that is on, and everything of one that is off.
inline constexpr std::uint16_t MAIN_ORANGE = 0xFCC0;
inline constexpr std::uint16_t MAIN_GREY = 0x9CF3;
} // namespace dyn_color
