/*
 * Tests copying one channel's settings onto another. Input copies take every slot and the group
 * memberships, and the target drops its own. A linked target keeps some slots and passes the rest
 * to its partner, refused copies write nothing, and copies between the mains swap their solo
 * words. fill gives each slot base plus slot, so any value tells which channel and slot it came
 * from.
 */
#include "core/channels/channel_copy.h"

#include "core/channels/channel_table.h"

#include "store_fixture.h"

namespace {

class ChannelCopy : public StoreTest {
  protected:
    // Gives every slot of a channel a distinct value.
    void fill(ChannelType type, unsigned index, unsigned first, unsigned last, std::uint16_t base) {
        // Slots first to last, inclusive. Base 1000 and slot 12 give 1012.
        for (unsigned slot = first; slot <= last; ++slot)
            s.values[param_id(type, index, slot)] = static_cast<std::uint16_t>(base + slot);
    }
    std::uint16_t at(ChannelType type, unsigned index, unsigned slot) const {
        return param_get(s, param_id(type, index, slot));
    }
};

TEST_F(ChannelCopy, InputCopiesEverySlotAndTheGroupMemberships) {
    fill(CH_INPUT, 0, 0, 71, 1000);
    // The source joins three groups, and the target joins one DCA the source is not in.
    set_group_member(s, CH_MUTE_GROUP, 3, 0, true);
    set_group_member(s, CH_PHANTOM_GROUP, 1, 0, true);
    set_group_member(s, CH_DCA, 7, 0, true);
    set_group_member(s, CH_DCA, 2, 4, true); // the target's own membership goes
    ASSERT_TRUE(copy_input_channel(s, 4, 0));
    for (unsigned slot = 0; slot <= 71; ++slot)
        EXPECT_EQ(at(CH_INPUT, 4, slot), 1000 + slot) << slot;
    EXPECT_TRUE(group_member(s, CH_MUTE_GROUP, 3, 4));
    EXPECT_TRUE(group_member(s, CH_PHANTOM_GROUP, 1, 4));
    EXPECT_TRUE(group_member(s, CH_DCA, 7, 4));
    EXPECT_FALSE(group_member(s, CH_DCA, 2, 4));
    // Each copied value waits to be sent.
    EXPECT_TRUE(queue_has(s.sends, param_id(CH_INPUT, 4, 12)));
}

TEST_F(ChannelCopy, ALinkedTargetKeepsItsPanAndSendsAndItsPartnerFollows) {
    fill(CH_INPUT, 0, 0, 71, 1000);
    fill(CH_INPUT, 6, 0, 71, 3000);
    s.values[ID_INPUT_LINKS] = 1u << 3; // inputs 6 and 7
    ASSERT_TRUE(copy_input_channel(s, 6, 0));
    // These slots keep the target's 3000-based values. The other checked slots hold the source's
    // 1000-based values on both inputs 6 and 7.
    const unsigned own[] = {11, 13, 20, 26, 29, 30, 33, 36};
    for (unsigned slot : own)
        EXPECT_EQ(at(CH_INPUT, 6, slot), 3000 + slot) << slot;
    for (unsigned slot : {0u, 10u, 12u, 27u, 31u, 40u, 52u, 67u}) {
        EXPECT_EQ(at(CH_INPUT, 6, slot), 1000 + slot) << slot;
        EXPECT_EQ(at(CH_INPUT, 7, slot), 1000 + slot) << slot;
    }
}

TEST_F(ChannelCopy, CopiesThatMustNotHappenWriteNothing) {
    s.values[ID_INPUT_LINKS] = 1u; // inputs 0 and 1
    // Each row is a copy that must fail: target equal to source, either side of the linked pair 0
    // and 1, or the indices 32, 18 and 4.
    const struct {
        bool (*op)(ParamStore&, unsigned, unsigned);
        unsigned target, source;
    } refused[] = {{copy_input_channel, 3, 3},  {copy_input_channel, 1, 0},
                   {copy_input_channel, 0, 1},  {copy_input_channel, 32, 0},
                   {copy_output_channel, 5, 5}, {copy_output_channel, 18, 0},
                   {copy_return_channel, 2, 2}, {copy_return_channel, 4, 0}};
    for (const auto& r : refused) {
        EXPECT_FALSE(r.op(s, r.target, r.source)) << r.target << " " << r.source;
        // take_values returns what was queued for sending, so an empty result shows the refusal
        // queued nothing.
        EXPECT_TRUE(take_values().empty());
    }
    // An unlinked pair copies like any two channels.
    s.values[ID_INPUT_LINKS] = 0;
    EXPECT_TRUE(copy_input_channel(s, 1, 0));
}

// The main left keeps its solo and monitoring word in slot 84, the main right
// in slot 85: a copy between them crosses the word over, both ways.
TEST_F(ChannelCopy, CopiesBetweenTheMainsCrossTheSoloWords) {
    const struct {
        unsigned source, target;
        unsigned source_word, target_word; // the slot each keeps its word in
    } cases[] = {{MAIN_LEFT_BUS, MAIN_RIGHT_BUS, 84, 85}, {MAIN_RIGHT_BUS, MAIN_LEFT_BUS, 85, 84}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Output slots 72 to 180 are filled, then the two solo slots are overwritten with chosen
        // values.
        fill(CH_BUS, c.source, 72, 180, 2000);
        s.values[param_id(CH_BUS, c.source, c.source_word)] = 0x8384;
        s.values[param_id(CH_BUS, c.source, c.target_word)] = 0;
        // The target's 77 sits in the slot that takes the source's cleared word, so seeing 0 there
        // afterwards shows the crossover happened.
        s.values[param_id(CH_BUS, c.target, c.source_word)] = 77;
        set_group_member(s, CH_MUTE_GROUP, 5, channel_code(CH_BUS, c.source), true);
        ASSERT_TRUE(copy_output_channel(s, c.target, c.source));
        for (unsigned slot = 72; slot <= 180; ++slot) {
            // The solo slots are checked separately, since they cross over instead of copying slot
            // for slot.
            if (slot == 84 || slot == 85) continue;
            EXPECT_EQ(at(CH_BUS, c.target, slot), 2000 + slot) << slot;
        }
        EXPECT_EQ(at(CH_BUS, c.target, c.target_word), 0x8384);
        EXPECT_EQ(at(CH_BUS, c.target, c.source_word), 0);
        EXPECT_TRUE(group_member(s, CH_MUTE_GROUP, 5, channel_code(CH_BUS, c.target)));
        // The source is untouched.
        EXPECT_EQ(at(CH_BUS, c.source, c.source_word), 0x8384);
        EXPECT_EQ(at(CH_BUS, c.source, c.target_word), 0);
    }
    // The identifiers as the mixer numbers them: main left 4646 and 4647.
    EXPECT_EQ(param_id(CH_BUS, MAIN_LEFT_BUS, 84), 4646);
    EXPECT_EQ(param_get(s, 4646), 0x8384);
    EXPECT_EQ(param_get(s, 4647), 0);
}

TEST_F(ChannelCopy, AuxAndEffectReturnsCopyTheirOwnSlots) {
    fill(CH_BUS, 2, 72, 180, 100);
    ASSERT_TRUE(copy_output_channel(s, 9, 2));
    // For an aux, slot 84 is an ordinary slot: 100 + 84 = 184 copies straight across.
    EXPECT_EQ(at(CH_BUS, 9, 84), 184);
    EXPECT_EQ(at(CH_BUS, 9, 180), 280);
    fill(CH_EFFECT, 1, 181, 234, 500);
    ASSERT_TRUE(copy_return_channel(s, 3, 1));
    for (unsigned slot : {181u, 202u, 203u, 229u, 233u, 234u})
        EXPECT_EQ(at(CH_EFFECT, 3, slot), 500 + slot) << slot;
}

} // namespace
