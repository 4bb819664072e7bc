/*
 * Maps a colour index to an RGB565 value from a fixed table of thirteen, and a colour parameter
 * identifier back to the channel code it belongs to.
 */
#include "core/channels/channel_colour.h"

#include "core/params/channel_code.h"

namespace {
constexpr std::uint16_t COLOURS[CHANNEL_COLOUR_COUNT] = {
    0x5AEB, 0x43B8, 0x50DE, 0x069A, 0x84C6, 0x060A, 0x053F,
    0xA0BE, 0xEEA8, 0xF008, 0xFAEC, 0xF87E, 0xC305,
};
}

std::uint16_t channel_colour(unsigned index) {
    return COLOURS[index < CHANNEL_COLOUR_COUNT ? index : 0];
}

int channel_colour_code(unsigned id) {
    // Only the CHANNEL_CODE_COUNT identifiers starting at ID_CHANNEL_COLOUR_FIRST are accepted;
    // for example, 5133 gives code 2.
    if (id < ID_CHANNEL_COLOUR_FIRST || id >= ID_CHANNEL_COLOUR_FIRST + CHANNEL_CODE_COUNT)
        return -1;
    return static_cast<int>(id - ID_CHANNEL_COLOUR_FIRST);
}
