/*
 * Copies a channel's settings onto another channel of the same family, one slot at a time, then
 * copies input and bus group memberships. Each write reads the source's parameter and writes the
 * target's through param_set_linked with true, so the link rules apply as they would to a change
 * by hand. Input copies leave alone the slots a linked target keeps apart, and the main pair's
 * solo words cross over.
 */
#include "core/channels/channel_copy.h"

#include "core/channels/channel_table.h"

namespace {

void copy_slot(ParamStore& s, ChannelType type, unsigned target, unsigned source, unsigned slot) {
    param_set_linked(s, param_id(type, target, slot), param_get(s, param_id(type, source, slot)),
                     true);
}

// Copies membership in every mute group, the four phantom groups and every DCA, one bit per group,
// from the source's channel code to the target's. set_group_member also writes the target's linked
// partner, and it skips combinations it rejects, such as phantom groups for codes of 32 or more.
void copy_memberships(ParamStore& s, ChannelType type, unsigned target, unsigned source) {
    const unsigned from = channel_code(type, source), to = channel_code(type, target);
    const struct {
        ChannelType group_type;
        unsigned groups;
    } families[] = {{CH_MUTE_GROUP, MUTE_GROUP_COUNT}, {CH_PHANTOM_GROUP, 4}, {CH_DCA, DCA_COUNT}};
    for (const auto& f : families)
        for (unsigned g = 0; g < f.groups; ++g)
            set_group_member(s, f.group_type, g, to, group_member(s, f.group_type, g, from));
}

} // namespace

bool copy_input_channel(ParamStore& s, unsigned target, unsigned source) {
    if (target >= 32 || source >= 32 || target == source) return false;
    const bool linked = is_linked(s, CH_INPUT, target);
    if (linked && (target ^ 1u) == source) return false;
    // With a linked target, the slots param_input_slot_unlinked marks are skipped so the target
    // keeps them. An unlinked target takes all 72 slots.
    for (unsigned slot = 0; slot <= 71; ++slot)
        if (!linked || !param_input_slot_unlinked(slot))
            copy_slot(s, CH_INPUT, target, source, slot);
    copy_memberships(s, CH_INPUT, target, source);
    return true;
}

bool copy_output_channel(ParamStore& s, unsigned target, unsigned source) {
    if (target >= BUS_COUNT || source >= BUS_COUNT || target == source) return false;
    // The main left's solo and monitoring word lives in its slot 84, the main
    // right's in its slot 85; the other word of each stays 0. Between the two
    // the word crosses over, in either direction.
    const bool mains = (source == MAIN_LEFT_BUS && target == MAIN_RIGHT_BUS) ||
                       (source == MAIN_RIGHT_BUS && target == MAIN_LEFT_BUS);
    for (unsigned slot = 72; slot <= 180; ++slot) {
        if (mains && (slot == 84 || slot == 85)) continue;
        copy_slot(s, CH_BUS, target, source, slot);
    }
    // Worked example: left (16) onto right (17) writes left's slot 84 into right's slot 85 and
    // clears right's slot 84. The reverse writes right's slot 85 into left's slot 84 and clears
    // left's slot 85.
    if (mains) {
        const unsigned own = target == MAIN_LEFT_BUS ? 84 : 85;
        const unsigned from = source == MAIN_LEFT_BUS ? 84 : 85;
        param_set_linked(s, param_id(CH_BUS, target, own),
                         param_get(s, param_id(CH_BUS, source, from)), true);
        param_set_linked(s, param_id(CH_BUS, target, own == 84 ? 85 : 84), 0, true);
    }
    copy_memberships(s, CH_BUS, target, source);
    return true;
}

bool copy_return_channel(ParamStore& s, unsigned target, unsigned source) {
    if (target >= EFFECT_COUNT || source >= EFFECT_COUNT || target == source) return false;
    // Only the 54 slots are copied; effect returns carry no group memberships.
    for (unsigned slot = 181; slot <= 234; ++slot)
        copy_slot(s, CH_EFFECT, target, source, slot);
    return true;
}
