/*
 * Converts between a channel family with an index and a one-byte channel code. channel_code adds
 * the family's first code to the index. channel_of_code reads a table built at compile time from
 * the same offsets.
 */
#include "core/params/channel_code.h"

#include <array>

namespace {

constexpr std::array<ChannelRef, CHANNEL_CODE_COUNT> build_table() {
    // Codes left unfilled keep type 0, which channel_of_code reports as no channel. For buses 14
    // and 15 these are codes 52 and 53.
    std::array<ChannelRef, CHANNEL_CODE_COUNT> t{};
    for (int i = 0; i < INPUT_COUNT; ++i)
        t[i] = {CH_INPUT, static_cast<std::uint8_t>(i)};
    for (int i = 0; i < EFFECT_COUNT; ++i)
        t[CODE_FIRST_EFFECT + i] = {CH_EFFECT, static_cast<std::uint8_t>(i)};
    for (int i = 0; i < BUS_COUNT; ++i) {
        if (i == 14 || i == 15) continue; // buses 14 and 15 are not shown anywhere
        t[CODE_FIRST_BUS + i] = {CH_BUS, static_cast<std::uint8_t>(i)};
    }
    for (int i = 0; i < DCA_COUNT; ++i)
        t[CODE_FIRST_DCA + i] = {CH_DCA, static_cast<std::uint8_t>(i)};
    return t;
}

constexpr std::array<ChannelRef, CHANNEL_CODE_COUNT> TABLE = build_table();

} // namespace

unsigned channel_code(ChannelType type, unsigned index) {
    switch (type) {
    case CH_INPUT:
        return index;
    case CH_EFFECT:
        return CODE_FIRST_EFFECT + index;
    case CH_BUS:
        return CODE_FIRST_BUS + index;
    case CH_DCA:
        return CODE_FIRST_DCA + index;
    default:
        // Families without codes give 0, the same code as input 0.
        return 0;
    }
}

bool channel_of_code(unsigned code, ChannelRef* out) {
    if (code >= CHANNEL_CODE_COUNT || TABLE[code].type == 0) return false;
    *out = TABLE[code];
    return true;
}
