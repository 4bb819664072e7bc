/*
 * Maps fader positions of a layer to level identifiers and back: bank positions go through the
 * layer's bank entries, and the two positions after them go to the main left and right buses.
 */
#include "core/panel/panel_strip.h"

#include "core/channels/channel_table.h"

ParamId panel_strip_level(int layer, int position) {
    if (position == PANEL_BANK_POSITIONS) return param_id(CH_BUS, MAIN_LEFT_BUS, ALIAS_LEVEL);
    if (position == PANEL_BANK_POSITIONS + 1) return param_id(CH_BUS, MAIN_RIGHT_BUS, ALIAS_LEVEL);
    ChannelRef ch{};
    if (position < 0 || position >= PANEL_BANK_POSITIONS || !bank_entry(layer, position, &ch) ||
        ch.type == 0)
        return ID_UNDEF;
    return param_id(ch.type, ch.index, ALIAS_LEVEL);
}

int panel_strip_of(int layer, unsigned id) {
    // Without this check, ID_UNDEF would match the first empty bank position.
    if (id == ID_UNDEF) return -1;
    for (int p = 0; p < PANEL_STRIPS; ++p)
        if (panel_strip_level(layer, p) == id) return p;
    return -1;
}
