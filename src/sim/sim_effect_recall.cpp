/*
 * Recalls an effect memory record into an effect channel's type, PARAM1 and PARAM2 words when its
 * button word is written, then reports those words. Recall writes only after the record is read
 * successfully.
 */
#include "sim/sim_effect_recall.h"

#include "core/fx/effect_choice.h"
#include "core/params/slot_role.h"

namespace {

// The order here matches the words array in the recall and the id order in the report.
constexpr SlotRole RECALLED[] = {ROLE_EFFECT_TYPE, ROLE_EFFECT_PARAM1, ROLE_EFFECT_PARAM2};
constexpr int RECALLED_COUNT = sizeof RECALLED / sizeof RECALLED[0];

} // namespace

int sim_effect_button_channel(unsigned id) {
    const bool button = id >= ID_EFFECT_BUTTON && id < ID_EFFECT_BUTTON + EFFECT_COUNT;
    return button ? static_cast<int>(id - ID_EFFECT_BUTTON) : -1;
}

bool sim_effect_recall(SimMixer& m, unsigned channel, std::uint16_t button) {
    EffectRecord r{};
    // The record is read from the mixer's own words; on failure nothing is written.
    if (!effect_memory_record_in(m.values, channel, button, &r)) return false;
    const int words[RECALLED_COUNT] = {effect_type_of_button(channel, r.number), r.param1,
                                       r.param2};
    for (int k = 0; k < RECALLED_COUNT; ++k)
        m.values[role_id(CH_EFFECT, channel, RECALLED[k])] = static_cast<std::uint16_t>(words[k]);
    return true;
}

void sim_effect_tell(const SimMixer& m, SimEffectChannels channels, const SimOut& out) {
    // Each channel can contribute three recalled words plus its button word.
    constexpr int MAX = (RECALLED_COUNT + 1) * EFFECT_COUNT;
    std::uint16_t ids[MAX], values[MAX];
    int n = 0;
    for (unsigned ch = 0; ch < EFFECT_COUNT; ++ch)
        if (channels & 1u << ch)
            for (SlotRole role : RECALLED)
                ids[n++] = role_id(CH_EFFECT, ch, role);
    // The recalled ids come first and the button ids after them, so the others get only the first
    // recalled entries. Channels 0 and 2 give six recalled ids followed by two button ids.
    const int recalled = n;
    for (unsigned ch = 0; ch < EFFECT_COUNT; ++ch)
        if (channels & 1u << ch) ids[n++] = static_cast<std::uint16_t>(ID_EFFECT_BUTTON + ch);
    for (int k = 0; k < n; ++k)
        values[k] = m.values[ids[k]];
    if (out.reply) sim_send_changes(ids, values, n, out.reply, out.user);
    if (out.others) sim_send_changes(ids, values, recalled, out.others, out.user);
}
