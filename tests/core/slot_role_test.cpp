/*
 * Checks the mapping between channel roles, parameter identifiers and slots, in both directions.
 * role_id turns a family, channel index, role and element into an identifier. param_attr reports
 * the family, channel, value kind and slot of that identifier, and role_of_slot turns a family and
 * slot back into a role and element. The first test walks every role of every family and checks
 * the round trip, and the second ties three roles to the alias identifiers. The third checks slots
 * written out by hand, so a wrong table cannot pass just by agreeing with itself.
 */
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"

#include <gtest/gtest.h>

namespace {

constexpr ChannelType FAMILIES[] = {CH_INPUT, CH_EFFECT, CH_BUS, CH_DCA, CH_MUTE_GROUP};
// Runs parallel to FAMILIES, so the two arrays must stay in the same order.
constexpr unsigned LAST_INDEX[] = {INPUT_COUNT - 1, EFFECT_COUNT - 1, BUS_COUNT - 1, DCA_COUNT - 1,
                                   MUTE_GROUP_COUNT - 1};

// Every element of every role, on the first and last channel of its family,
// is an identifier of that channel whose slot plays that role and whose
// value kind is the role's.
TEST(SlotRole, EveryRoleResolvesToAnIdentifierOfItsKind) {
    for (std::size_t f = 0; f < std::size(FAMILIES); ++f) {
        const ChannelType type = FAMILIES[f];
        // Only the first and last channel of each family are checked, which catches an offset or
        // stride error at either end.
        for (unsigned index : {0u, LAST_INDEX[f]})
            for (unsigned r = 0; r < ROLE_COUNT; ++r) {
                const auto role = static_cast<SlotRole>(r);
                const SlotRoleDesc& d = slot_role(type, role);
                for (unsigned k = 0; k < d.count; ++k) {
                    const ParamId id = role_id(type, index, role, k);
                    SCOPED_TRACE(testing::Message() << "family " << int(type) << " channel "
                                                    << index << " role " << r << " element " << k);
                    ASSERT_NE(id, ID_UNDEF);
                    const ParamAttr a = param_attr(id);
                    EXPECT_EQ(a.channel_type, type);
                    EXPECT_EQ(a.channel_index, index);
                    EXPECT_EQ(a.kind, d.kind);
                    SlotRole back;
                    // 99 is not a valid element, so a role_of_slot that leaves it untouched fails
                    // the comparison.
                    unsigned back_k = 99;
                    ASSERT_TRUE(role_of_slot(type, a.slot, &back, &back_k));
                    EXPECT_EQ(back, role);
                    EXPECT_EQ(back_k, k);
                }
                // One past the last element gives ID_UNDEF, which shows that each role's count is
                // exact.
                EXPECT_EQ(role_id(type, index, role, d.count), ID_UNDEF);
            }
    }
}

// The roles the alias slots name land where the aliases do, for the four
// families with faders (mute groups have none).
TEST(SlotRole, LevelOnAndSoloAgreeWithTheAliases) {
    // f < 4 takes the first four entries of FAMILIES and relies on mute groups being last.
    for (std::size_t f = 0; f < 4; ++f)
        for (unsigned index : {0u, LAST_INDEX[f]}) {
            const ChannelType t = FAMILIES[f];
            EXPECT_EQ(role_id(t, index, ROLE_LEVEL), param_id(t, index, ALIAS_LEVEL));
            EXPECT_EQ(role_id(t, index, ROLE_ON), param_id(t, index, ALIAS_ON));
            EXPECT_EQ(role_id(t, index, ROLE_SOLO), param_id(t, index, ALIAS_SOLO));
        }
}

// Slots as the overview and the editors meet them, written out rather than
// taken from the table.
TEST(SlotRole, SlotsOfTheOverviewAndEditors) {
    // In rows where has is false, role and k are placeholders and are not checked.
    const struct {
        ChannelType type;
        unsigned slot;
        bool has;
        SlotRole role;
        unsigned k;
    } cases[] = {
        {CH_INPUT, 1, true, ROLE_PHANTOM, 0},
        {CH_INPUT, 8, true, ROLE_GAIN, 0},
        {CH_INPUT, 13, true, ROLE_AUX_SEND, 0},
        {CH_INPUT, 26, true, ROLE_AUX_SEND, 13},
        {CH_INPUT, 27, false, ROLE_COUNT, 0},
        {CH_INPUT, 30, true, ROLE_MAIN_SEND, 1},
        {CH_INPUT, 32, true, ROLE_SOLO_RIGHT, 0},
        {CH_INPUT, 36, true, ROLE_FX_SEND, 3},
        {CH_INPUT, 58, true, ROLE_EQ_GAIN, 1},
        {CH_INPUT, 69, false, ROLE_COUNT, 0},
        {CH_EFFECT, 196, true, ROLE_AUX_SEND, 13},
        {CH_EFFECT, 199, true, ROLE_MAIN_SEND, 0},
        {CH_EFFECT, 197, false, ROLE_COUNT, 0},
        {CH_BUS, 78, true, ROLE_COMP_ON, 0},
        {CH_BUS, 85, true, ROLE_SOLO_RIGHT, 0},
        {CH_BUS, 120, true, ROLE_EQ_WIDTH, 6},
        {CH_BUS, 88, false, ROLE_COUNT, 0},
        {CH_DCA, 235, true, ROLE_DCA_ON, 0},
        {CH_DCA, 236, true, ROLE_LEVEL, 0},
        {CH_GLOBAL, 12, false, ROLE_COUNT, 0},
        {CH_INPUT, 0, true, ROLE_HI_Z, 0},
        {CH_INPUT, 3, true, ROLE_GATE_THRESHOLD, 0},
        {CH_INPUT, 4, false, ROLE_COUNT, 0},
        {CH_INPUT, 6, true, ROLE_GATE_DECAY, 0},
        {CH_INPUT, 7, true, ROLE_GATE_HOLD, 0},
        {CH_INPUT, 9, true, ROLE_PHASE, 0},
        {CH_INPUT, 38, true, ROLE_DELAY, 0},
        {CH_INPUT, 40, true, ROLE_COMP_RATIO, 0},
        {CH_INPUT, 43, true, ROLE_COMP_THRESHOLD, 0},
        {CH_INPUT, 44, false, ROLE_COUNT, 0},
        {CH_INPUT, 45, true, ROLE_COMP_GAIN, 0},
        {CH_INPUT, 46, true, ROLE_EQ_ON, 0},
        {CH_BUS, 79, true, ROLE_COMP_RATIO, 0},
        {CH_BUS, 83, true, ROLE_COMP_GAIN, 0},
        {CH_DCA, 239, true, ROLE_MEMBERS, 0},
        {CH_DCA, 242, true, ROLE_MEMBERS, 3},
        {CH_DCA, 243, false, ROLE_COUNT, 0},
        {CH_MUTE_GROUP, 244, true, ROLE_GROUP_ON, 0},
        {CH_MUTE_GROUP, 248, true, ROLE_MEMBERS, 3},
        {CH_BUS, 73, true, ROLE_PHASE, 0},
        {CH_BUS, 77, true, ROLE_DELAY, 0},
        {CH_BUS, 86, true, ROLE_GEQ_ON, 0},
        {CH_BUS, 87, true, ROLE_EQ_ON, 0},
        {CH_BUS, 121, true, ROLE_GEQ_SWITCH, 0},
        {CH_BUS, 180, true, ROLE_GEQ_WIDTH, 14},
        {CH_BUS, 127, true, ROLE_GEQ_GAIN, 1},
        {CH_EFFECT, 203, true, ROLE_EQ_ON, 0},
        {CH_EFFECT, 204, false, ROLE_COUNT, 0},
        {CH_EFFECT, 229, true, ROLE_EFFECT_TYPE, 0},
        {CH_EFFECT, 231, true, ROLE_EFFECT_PARAM2, 0},
    };
    // For example, input slots 13 to 26 are aux send elements 0 to 13 and slot 27 has no role; DCA
    // slots 239 to 242 are member elements 0 to 3.
    for (const auto& c : cases) {
        SlotRole role = ROLE_COUNT;
        unsigned k = 0;
        EXPECT_EQ(role_of_slot(c.type, c.slot, &role, &k), c.has) << c.slot;
        if (!c.has) continue;
        EXPECT_EQ(role, c.role) << c.slot;
        EXPECT_EQ(k, c.k) << c.slot;
    }
    // A family without the role has no identifier for it.
    EXPECT_EQ(role_id(CH_BUS, 0, ROLE_PHANTOM), ID_UNDEF);
    EXPECT_EQ(role_id(CH_EFFECT, 0, ROLE_FX_SEND), ID_UNDEF);
}

} // namespace
