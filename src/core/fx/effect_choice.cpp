#include "core/fx/effect_choice.h"

#include "core/fx/effect_table.h"

#include <algorithm>

namespace {

// Records of five words: effect number, PARAM1, PARAM2 and two words the
// choice does not read. Channel 1 recalls from its own block; channels 0, 2
// and 3 share the first one. Each block starts with a word of its own.
constexpr unsigned MEMORY_SHARED = 5217 + 1;
constexpr unsigned MEMORY_CHANNEL1 = 5378 + 1;
constexpr unsigned RECORD_WORDS = 5;

// The buttons with a tap tempo: the vocal echoes 6 and 7, then the delays
// from 8 (DELAY1, DELAY2 and, on channels 0 and 2, MOD.DELAY).
constexpr int TAP_FIRST = 6;
constexpr int TAP_FIRST_DELAY = 8;
constexpr int TAP_LAST_EVEN = 10;
constexpr int TAP_LAST_ODD = 9;
constexpr std::uint32_t TAP_CAP_ECHO_MS = 340;
constexpr std::uint32_t TAP_CAP_DELAY_MS = 675;
constexpr std::uint32_t TAP_INTERVAL_MAX_MS = 999;

bool odd(unsigned channel) {
    return channel % 2 == 1;
}

} // namespace

bool effect_memory_record_in(const std::uint16_t* values, unsigned channel, int n,
                             EffectRecord* out) {
    if (channel >= EFFECT_COUNT || n < 1 || n > EFFECT_BUTTON_COUNT) return false;
    const unsigned first = channel == 1 ? MEMORY_CHANNEL1 : MEMORY_SHARED;
    const std::uint16_t* r = values + first + RECORD_WORDS * static_cast<unsigned>(n - 1);
    const int type = effect_type_of_button(channel, r[0]);
    if (type == 0 || r[1] > effect_param_max(type, 1) || r[2] > EFFECT_PARAM2_MAX) return false;
    *out = {r[0], r[1], r[2]};
    return true;
}

bool effect_memory_record(const ParamStore& s, unsigned channel, int n, EffectRecord* out) {
    return effect_memory_record_in(s.values, channel, n, out);
}

int effect_type_of_button(unsigned channel, int n) {
    if (channel >= EFFECT_COUNT || n < 1 || n > EFFECT_BUTTON_COUNT) return 0;
    return odd(channel) ? n + EFFECT_BUTTON_COUNT : n;
}

int effect_button_of_type(unsigned channel, int type) {
    if (channel >= EFFECT_COUNT) return 0;
    const int n = odd(channel) ? type - EFFECT_BUTTON_COUNT : type;
    return n >= 1 && n <= EFFECT_BUTTON_COUNT ? n : 0;
}

int effect_type_shown(unsigned channel, int type) {
    return effect_button_of_type(channel, type) ? type : 0;
}

bool effect_has_tap(unsigned channel, int type) {
    const int n = effect_button_of_type(channel, type);
    return n >= TAP_FIRST && n <= (odd(channel) ? TAP_LAST_ODD : TAP_LAST_EVEN);
}

int effect_tap_param1(unsigned channel, int type, std::uint32_t interval_ms) {
    if (interval_ms > TAP_INTERVAL_MAX_MS || !effect_has_tap(channel, type)) return -1;
    const std::uint32_t cap = effect_button_of_type(channel, type) >= TAP_FIRST_DELAY
                                  ? TAP_CAP_DELAY_MS
                                  : TAP_CAP_ECHO_MS;
    // About a fifth of the interval: PARAM1 counts 5 ms steps.
    return static_cast<int>((std::min(interval_ms, cap) * 13108u) >> 16);
}
