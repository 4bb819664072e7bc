/*
 * Builds the compressor meter word for the selected channel. It reads that channel's live meter
 * level with sim_value and runs it through the channel's stored compressor settings. The result
 * packs both levels into one word: the input in the low byte and the output in the high byte.
 */
#include "sim/sim_comp_meter.h"

#include "core/channels/meter_levels.h"
#include "core/params/dynamics.h"
#include "core/params/slot_role.h"

#include <algorithm>
#include <cmath>

namespace {

bool selected_channel(const SimMixer& m, ChannelType* type, unsigned* index) {
    const unsigned v = m.values[ID_SELECTED];
    // A selected value of 1 is input 0, and 35 is bus 0. Any other value means no channel, and
    // both halves report no signal.
    if (v >= 1 && v < 1 + INPUT_COUNT) {
        *type = CH_INPUT;
        *index = v - 1;
        return true;
    }
    if (v >= 35 && v < 35 + BUS_COUNT) {
        *type = CH_BUS;
        *index = v - 35;
        return true;
    }
    return false;
}

double eng(const SimMixer& m, ChannelType type, unsigned index, SlotRole role) {
    // Turns the stored word into the role's engineering value, held within its range.
    return dyn_clamped_eng(slot_role(type, role).kind, m.values[role_id(type, index, role)]);
}

// Above the threshold the output rises by 1/ratio dB per dB of input; the
// make-up gain lifts the result. Threshold and make-up gain are held to
// their ranges. A silent input stays silent.
int compressed(const SimMixer& m, ChannelType type, unsigned index, int in) {
    if (in == METER_NO_SIGNAL || m.values[role_id(type, index, ROLE_COMP_ON)] == 0) return in;
    const double threshold = eng(m, type, index, ROLE_COMP_THRESHOLD);
    const double ratio = dyn_ratio(m.values[role_id(type, index, ROLE_COMP_RATIO)]);
    // For example, an input of -10 with threshold -20 and ratio 4 loses 10 × 0.75 = 7.5. The
    // result is -2.5 plus the make-up gain.
    const double reduction = in > threshold ? (in - threshold) * (1 - 1 / ratio) : 0;
    const double out = in - reduction + eng(m, type, index, ROLE_COMP_GAIN);
    // lround rounds halves away from zero, so -2.5 becomes -3. The result is then held between
    // METER_NO_SIGNAL and 127.
    return static_cast<int>(std::clamp(std::lround(out), static_cast<long>(METER_NO_SIGNAL), 127L));
}

std::uint16_t meter_word(int in, int out) {
    // Each level goes in as a signed byte: output high, input low.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(out) << 8 |
                                      static_cast<std::uint8_t>(in));
}

} // namespace

std::uint16_t sim_comp_meter(const SimMixer& m, std::uint32_t now_ms) {
    ChannelType type = 0;
    unsigned index = 0;
    MeterSource src;
    if (!selected_channel(m, &type, &index) || !meter_source(type, index, &src))
        return meter_word(METER_NO_SIGNAL, METER_NO_SIGNAL);
    const std::uint16_t w = sim_value(m, nullptr, src.id, now_ms);
    // Takes the meter's byte and widens it as signed, so 0xF6 reads as -10.
    const int in = static_cast<std::int8_t>(src.high ? w >> 8 : w & 0xFF);
    return meter_word(in, compressed(m, type, index, in));
}
