// Which fader of the physical panel drives which level: positions 0 to 13
// are the strips of the current layer in bank order, 14 and 15 the two main
// buses. The panel numbers 51 positions; the rest hold no channel.
#pragma once

#include "core/params/param_id.h"

inline constexpr int PANEL_POSITIONS = 51;
inline constexpr int PANEL_BANK_POSITIONS = 14;
inline constexpr int PANEL_STRIPS = 16; // the bank's strips and the two main buses

// The level identifier at a position of a layer; ID_UNDEF when the position
// holds no channel (past the strips, or past the end of a short bank).
ParamId panel_strip_level(int layer, int position);
// The position of a level identifier on a layer, or -1.
int panel_strip_of(int layer, unsigned id);
