#include "core/params/slot_role_name.h"

#include <array>

namespace {

// One word per role, in the order of SlotRole.
constexpr std::array<const char*, ROLE_COUNT> WORDS = {
    "fader",          // ROLE_LEVEL
    "on",             // ROLE_ON
    "solo",           // ROLE_SOLO
    "solo_right",     // ROLE_SOLO_RIGHT
    "phantom",        // ROLE_PHANTOM
    "gate",           // ROLE_GATE_ON
    "gain",           // ROLE_GAIN
    "pan",            // ROLE_PAN
    "comp",           // ROLE_COMP_ON
    "hpf/type",       // ROLE_HIGH_PASS_TYPE
    "hpf/freq",       // ROLE_HIGH_PASS_FREQ
    "lpf/type",       // ROLE_LOW_PASS_TYPE
    "lpf/freq",       // ROLE_LOW_PASS_FREQ
    "send/#",         // ROLE_AUX_SEND
    "mainsend/#",     // ROLE_MAIN_SEND
    "fxsend/#",       // ROLE_FX_SEND
    "eq/#/on",        // ROLE_EQ_SWITCH
    "eq/#/freq",      // ROLE_EQ_FREQ
    "eq/#/gain",      // ROLE_EQ_GAIN
    "eq/#/width",     // ROLE_EQ_WIDTH
    "enable",         // ROLE_DCA_ON
    "hiz",            // ROLE_HI_Z
    "phase",          // ROLE_PHASE
    "delay",          // ROLE_DELAY
    "gate/threshold", // ROLE_GATE_THRESHOLD
    "gate/attack",    // ROLE_GATE_ATTACK
    "gate/decay",     // ROLE_GATE_DECAY
    "gate/hold",      // ROLE_GATE_HOLD
    "comp/ratio",     // ROLE_COMP_RATIO
    "comp/attack",    // ROLE_COMP_ATTACK
    "comp/release",   // ROLE_COMP_RELEASE
    "comp/threshold", // ROLE_COMP_THRESHOLD
    "comp/gain",      // ROLE_COMP_GAIN
    "eq/on",          // ROLE_EQ_ON
    "members/#",      // ROLE_MEMBERS
    "group/on",       // ROLE_GROUP_ON
    "geq/on",         // ROLE_GEQ_ON
    "geq/#/on",       // ROLE_GEQ_SWITCH
    "geq/#/freq",     // ROLE_GEQ_FREQ
    "geq/#/gain",     // ROLE_GEQ_GAIN
    "geq/#/width",    // ROLE_GEQ_WIDTH
    "type",           // ROLE_EFFECT_TYPE
    "param1",         // ROLE_EFFECT_PARAM1
    "param2",         // ROLE_EFFECT_PARAM2
};

// Matches text against a word; '#' takes a 1-based number of one or two
// digits without a leading zero.
bool match(const char* word, const char* text, unsigned* element) {
    for (; *word; ++word) {
        if (*word != '#') {
            if (*text++ != *word) return false;
            continue;
        }
        if (*text < '1' || *text > '9') return false;
        unsigned n = static_cast<unsigned>(*text++ - '0');
        if (*text >= '0' && *text <= '9') n = n * 10 + static_cast<unsigned>(*text++ - '0');
        *element = n - 1;
    }
    return *text == '\0';
}

} // namespace

const char* slot_role_word(SlotRole role) {
    return role < ROLE_COUNT ? WORDS[role] : "";
}

bool slot_role_parse(const char* text, SlotRole* role, unsigned* k) {
    for (unsigned r = 0; r < ROLE_COUNT; ++r) {
        unsigned element = 0;
        if (!match(WORDS[r], text, &element)) continue;
        *role = static_cast<SlotRole>(r);
        *k = element;
        return true;
    }
    return false;
}
