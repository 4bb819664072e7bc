/*
 * Reads channel meter levels from parameter words that each pack two signed bytes, and can add a
 * bus fader's value to a bus meter. It also maps dB levels to meter bridge segments and moves the
 * shown bar up at once but down in steps of at most 10.
 */
#include "core/channels/meter_levels.h"

#include "core/params/value_kind.h"

#include <algorithm>
#include <cmath>

// Inputs and buses share one word per pair, with the odd index in the high byte, so input 5 reads
// the high byte of word 4. Each effect return has a word of its own and reads its low byte.
bool meter_source(ChannelType type, unsigned index, MeterSource* out) {
    switch (type) {
    case CH_INPUT:
        if (index >= INPUT_COUNT) return false;
        *out = {static_cast<ParamId>(2 + index / 2), (index & 1u) != 0};
        return true;
    case CH_BUS:
        if (index >= BUS_COUNT) return false;
        *out = {static_cast<ParamId>(2854 + index / 2), (index & 1u) != 0};
        return true;
    case CH_EFFECT:
        if (index >= EFFECT_COUNT) return false;
        *out = {static_cast<ParamId>(2864 + index), false};
        return true;
    default:
        return false;
    }
}

int meter_byte(const ParamStore& s, const MeterSource& src) {
    const std::uint16_t w = param_get(s, src.id);
    // The byte is read as signed, so 0xF0 gives -16.
    return static_cast<std::int8_t>(src.high ? w >> 8 : w & 0xFF);
}

int meter_level(const ParamStore& s, ChannelType type, unsigned index, bool post_fader) {
    MeterSource src;
    if (!meter_source(type, index, &src)) return METER_NO_SIGNAL;
    int level = meter_byte(s, src);
    // After the fader, a bus whose fader level is zero reads as no signal. Otherwise
    // value_to_eng(15, fader) is added, rounded, and held between METER_NO_SIGNAL and 127.
    if (type == CH_BUS && post_fader && level > METER_NO_SIGNAL) {
        const std::uint16_t fader = param_get(s, param_id(CH_BUS, index, ALIAS_LEVEL));
        if ((fader & LEVEL_MASK) == 0) return METER_NO_SIGNAL;
        const long combined = std::lround(level + value_to_eng(15, fader));
        level = static_cast<int>(std::clamp(combined, static_cast<long>(METER_NO_SIGNAL), 127L));
    }
    return level;
}

int meter_level_digital_pair(const ParamStore& s) {
    MeterSource src;
    // Input 32's word holds both halves of the digital pair, and the louder byte is returned.
    meter_source(CH_INPUT, 32, &src);
    const int left = meter_byte(s, src);
    src.high = true;
    return std::max(left, meter_byte(s, src));
}

int meter_bridge_segment(int db) {
    // Upper bounds (inclusive) of segments 0 .. 11; 14 dB and above is 12.
    static constexpr int UPPER[] = {-31, -21, -11, -8, -5, -3, -1, 1, 3, 6, 9, 13};
    // For example, -9 passes -31, -21 and -11 and lands in segment 3, since -8 is the first bound
    // it does not exceed.
    for (int seg = 0; seg < 12; ++seg)
        if (db <= UPPER[seg]) return seg;
    return 12;
}

int meter_bridge_step(int current, int segment) {
    // The level rises at once to segment × 10 but falls by at most 10 per call; for example, from
    // 80 towards segment 3 it goes 70, 60 and on down to 30.
    return std::max(segment * 10, current - 10);
}
