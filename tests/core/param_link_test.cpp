/*
 * Exercises param_set_linked, which writes one identifier and may also write its partners: the
 * other half of a linked input or bus pair, the second half of the stereo input, or the members of
 * a switched mute or phantom group. LinkTest builds identifiers, sets group membership bits and
 * reads back what was queued; each case checks stored values, the identifiers shown through the
 * recorder and the identifiers sent. Group masks are indexed by channel codes, which number
 * inputs, effects, buses and DCAs in one sequence and are checked at the end.
 */
#include "core/params/channel_code.h"
#include "core/params/param_store.h"
#include "store_fixture.h"

#include <algorithm>

namespace {

class LinkTest : public StoreTest {
  protected:
    ParamId in(unsigned c, unsigned slot) const { return param_id(CH_INPUT, c, slot); }
    ParamId bus(unsigned b, unsigned slot) const { return param_id(CH_BUS, b, slot); }
    // Returns the next send batch in ascending order, so cases can compare it without depending on
    // queue order.
    std::vector<ParamId> sent() {
        std::vector<ParamId> ids = take_values();
        queue_clear_bits(s.sends); // forget the repeats: each case starts afresh
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // A mask spans several 16-bit words: code / 16 picks the word after mask_slot and code % 16
    // the bit, so code 35 sets bit 3 of the third word.
    void member(ChannelType group_type, unsigned g, unsigned mask_slot, unsigned code) {
        s.values[param_id(group_type, g, mask_slot + code / 16)] |= 1u << (code % 16);
    }
};

TEST_F(LinkTest, LinkedInputPairSharesAllButPanAndSends) {
    s.values[ID_INPUT_LINKS] = 1u << 2; // inputs 4 and 5
    const struct {
        unsigned channel, slot;
        bool both;
    } cases[] = {
        {4, 12, true},  {5, 12, true},  {4, 10, true},  {5, 31, true},  {4, 27, true},
        {4, 53, true},  {4, 11, false}, {5, 13, false}, {4, 26, false}, {4, 29, false},
        {5, 30, false}, {4, 33, false}, {4, 36, false}, {6, 12, false},
    };
    // Rows marked both must write the even channel and its odd partner; pan, sends and the other
    // unshared slots stay on one channel, as does input 6, whose pair is not linked.
    for (const auto& c : cases) {
        rec.shown.clear();
        param_set_linked(s, in(c.channel, c.slot), 900, true);
        if (c.both) {
            // Clearing bit 0 gives the even channel, so a write to 4 or to 5 shows the same
            // ordered pair 4, 5.
            const unsigned even = c.channel & ~1u;
            EXPECT_EQ(shown_ids(), (std::vector<ParamId>{in(even, c.slot), in(even + 1, c.slot)}))
                << c.channel << "/" << c.slot;
            // channel ^ 1 is the partner: 4 gives 5 and 5 gives 4.
            EXPECT_EQ(param_get(s, in(c.channel ^ 1u, c.slot)), 900);
        } else {
            EXPECT_EQ(shown_ids(), (std::vector<ParamId>{in(c.channel, c.slot)}))
                << c.channel << "/" << c.slot;
        }
        // Emptying the send queue keeps one case's writes from turning up in the next case's
        // checks.
        take_values();
    }
}

TEST_F(LinkTest, StereoInputSplitsSendsByMode) {
    // Send mode of slot 15 is the 2-bit field at bit 4 of identifier 5110;
    // slot 22 (n = 9) is at bit 2 of 5111.
    s.values[ID_STEREO_SEND_MODES] = 2u << 4;
    s.values[ID_STEREO_SEND_MODES + 1] = 1u << 2;
    // left and right are what inputs 32 and 33 must hold after writing 1000 to input 32; a 0 means
    // that half was set to 0, not left at its starting 7.
    const struct {
        unsigned slot;
        std::uint16_t left, right;
    } cases[] = {
        {15, 0, 1000}, {22, 1000, 0}, {13, 1000, 1000}, {30, 0, 1000},    {32, 0, 1000},
        {29, 1000, 0}, {31, 1000, 0}, {12, 1000, 1000}, {11, 1000, 1000},
    };
    for (const auto& c : cases) {
        // Both halves start at 7, so a half that is not written would still read 7 rather than 0.
        s.values[in(32, c.slot)] = 7;
        s.values[in(33, c.slot)] = 7;
        rec.shown.clear();
        param_set_linked(s, in(32, c.slot), 1000, true);
        EXPECT_EQ(param_get(s, in(32, c.slot)), c.left) << c.slot;
        EXPECT_EQ(param_get(s, in(33, c.slot)), c.right) << c.slot;
        // Only the right half is reported, with origin -1, although both halves are queued for
        // sending.
        EXPECT_EQ(rec.shown, (std::vector<Shown>{{in(33, c.slot), c.right, -1}})) << c.slot;
        EXPECT_EQ(sent(), (std::vector<ParamId>{in(32, c.slot), in(33, c.slot)}));
    }
    // The right half alone is an ordinary channel.
    param_set_linked(s, in(33, 15), 500, true);
    EXPECT_EQ(sent(), (std::vector<ParamId>{in(33, 15)}));
    // Inputs 32 and 33 never link through the link word.
    s.values[ID_INPUT_LINKS] = 0xFFFF;
    param_set_linked(s, in(33, 12), 500, true);
    EXPECT_EQ(sent(), (std::vector<ParamId>{in(33, 12)}));
}

// A linked bus pair swaps slots 84 and 85: writing 84 on one bus writes 85 on the other, and 85
// writes 84.
TEST_F(LinkTest, LinkedBusesCrossCoupleTheirSoloWords) {
    s.values[ID_BUS_LINKS] = 1u << 1; // buses 2 and 3
    const struct {
        unsigned bus, slot;
        unsigned other_bus, other_slot;
        bool shown;
    } cases[] = {
        {2, 84, 3, 85, true},
        {3, 85, 2, 84, true},
        {3, 84, 2, 85, false},
        {2, 85, 3, 84, false},
    };
    for (const auto& c : cases) {
        rec.shown.clear();
        param_set_linked(s, bus(c.bus, c.slot), 1200, true);
        EXPECT_EQ(param_get(s, bus(c.other_bus, c.other_slot)), 1200);
        EXPECT_EQ(sent(), (std::vector<ParamId>{
                              std::min(bus(c.bus, c.slot), bus(c.other_bus, c.other_slot)),
                              std::max(bus(c.bus, c.slot), bus(c.other_bus, c.other_slot))}));
        // Only the pairing of bus 2 slot 84 with bus 3 slot 85 is shown; the swapped pairing is
        // stored and sent without any recorder call.
        if (c.shown)
            EXPECT_EQ(shown_ids(), (std::vector<ParamId>{bus(2, 84), bus(3, 85)}));
        else
            EXPECT_TRUE(rec.shown.empty());
        // Both words go back to 0 so every case starts from the same stored state.
        s.values[bus(c.bus, c.slot)] = 0;
        s.values[bus(c.other_bus, c.other_slot)] = 0;
    }
    rec.shown.clear();
    // Slot 72 on bus 3 also writes bus 2, while bus 4, outside the linked pair, is written alone.
    param_set_linked(s, bus(3, 72), 1000, true);
    EXPECT_EQ(shown_ids(), (std::vector<ParamId>{bus(2, 72), bus(3, 72)}));
    rec.shown.clear();
    param_set_linked(s, bus(4, 72), 1000, true);
    EXPECT_EQ(shown_ids(), (std::vector<ParamId>{bus(4, 72)}));
}

// Group 2 lists codes 3, 35, 40, 53 and 57: input 3, effect 1, bus 2, a code with no channel, and
// DCA 1.
TEST_F(LinkTest, MuteGroupMutesAndReleasesItsMembers) {
    const ParamId group2 = param_id(CH_MUTE_GROUP, 2, SLOT_MUTE_GROUP_ON);
    const ParamId group4 = param_id(CH_MUTE_GROUP, 4, SLOT_MUTE_GROUP_ON);
    for (unsigned code : {3u, 35u, 40u, 53u, 57u})
        member(CH_MUTE_GROUP, 2, SLOT_MUTE_GROUP_MASK, code);
    const ParamId in3 = param_id(CH_INPUT, 3, ALIAS_ON), fx1 = param_id(CH_EFFECT, 1, ALIAS_ON),
                  bus2 = param_id(CH_BUS, 2, ALIAS_ON), dca1 = param_id(CH_DCA, 1, ALIAS_ON);
    // DCA 1 starts at 1 so a write of 0 to it would be visible.
    s.values[dca1] = 1;

    param_set_linked(s, group2, 1, true);
    // The group itself is shown first, then its members in code order; code 53 writes nothing.
    EXPECT_EQ(shown_ids(), (std::vector<ParamId>{group2, in3, fx1, bus2}));
    EXPECT_EQ(param_get(s, in3), 0);
    EXPECT_EQ(param_get(s, fx1), 0);
    EXPECT_EQ(param_get(s, bus2), 0);
    EXPECT_EQ(param_get(s, dca1), 1) << "DCAs are not muted by groups";

    // Group 4, switched on, also holds input 3, which is muted: it stays
    // muted. The effect return is released.
    member(CH_MUTE_GROUP, 4, SLOT_MUTE_GROUP_MASK, 3);
    s.values[group4] = 1;
    rec.shown.clear();
    param_set_linked(s, group2, 0, true);
    EXPECT_EQ(param_get(s, in3), 0);
    EXPECT_EQ(param_get(s, fx1), 1);
    EXPECT_EQ(param_get(s, bus2), 1);
    // The input held muted by group 4 is neither written nor shown.
    EXPECT_EQ(shown_ids(), (std::vector<ParamId>{group2, fx1, bus2}));

    // With group 4 off, switching group 2 off unmutes input 3 too.
    s.values[group4] = 0;
    // Group 2 is already 0, yet writing 0 again still walks its members, so a repeated switch is
    // not skipped.
    param_set_linked(s, group2, 0, true);
    EXPECT_EQ(param_get(s, in3), 1);
}

// Group 1 lists inputs 0, 17 and 31; switching it sets each member's phantom slot to the group's
// new value.
TEST_F(LinkTest, PhantomGroupSwitchesItsInputs) {
    const ParamId group1 = param_id(CH_PHANTOM_GROUP, 1, SLOT_PHANTOM_GROUP_ON);
    const ParamId group3 = param_id(CH_PHANTOM_GROUP, 3, SLOT_PHANTOM_GROUP_ON);
    const ParamId group5 = param_id(CH_PHANTOM_GROUP, 5, SLOT_PHANTOM_GROUP_ON);
    for (unsigned code : {0u, 17u, 31u})
        member(CH_PHANTOM_GROUP, 1, SLOT_PHANTOM_GROUP_MASK, code);
    const auto phantom = [](unsigned c) { return param_id(CH_INPUT, c, SLOT_INPUT_PHANTOM); };

    param_set_linked(s, group1, 1, true);
    EXPECT_EQ(shown_ids(), (std::vector<ParamId>{group1, phantom(0), phantom(17), phantom(31)}));
    for (unsigned c : {0u, 17u, 31u})
        EXPECT_EQ(param_get(s, phantom(c)), 1);

    // Group 3 holds input 17 on; group 5 is not among the groups that hold.
    member(CH_PHANTOM_GROUP, 3, SLOT_PHANTOM_GROUP_MASK, 17);
    member(CH_PHANTOM_GROUP, 5, SLOT_PHANTOM_GROUP_MASK, 31);
    s.values[group3] = 1;
    s.values[group5] = 1;
    // Input 17 stays on because group 3 is on and lists it, while input 31 goes off even though
    // group 5 is on and lists it.
    param_set_linked(s, group1, 0, true);
    EXPECT_EQ(param_get(s, phantom(0)), 0);
    EXPECT_EQ(param_get(s, phantom(17)), 1);
    EXPECT_EQ(param_get(s, phantom(31)), 0);
}

TEST_F(LinkTest, PhantomGroupsFourAndFiveAreGlobalWords) {
    // Groups 4 and 5 share identifiers 5107 to 5112 with the input link
    // mask (5108) and the stereo input's send modes (5110, 5111): writing
    // them, in any order and with any value, never switches phantom power.
    const auto phantom = [](unsigned c) { return param_id(CH_INPUT, c, SLOT_INPUT_PHANTOM); };
    // Snapshot of the phantom slots of inputs 0 to 31, compared after every write.
    const auto phantoms = [&] {
        std::vector<std::uint16_t> v;
        for (unsigned c = 0; c < 32; ++c)
            v.push_back(param_get(s, phantom(c)));
        return v;
    };
    // Every third input starts on, so an unwanted switch in either direction changes the snapshot.
    for (unsigned c = 0; c < 32; c += 3)
        s.values[phantom(c)] = 1;
    const std::vector<std::uint16_t> before = phantoms();
    // The write sequence seen to switch input 0 on: a send mode, then the
    // word after it.
    const struct {
        ParamId id;
        std::uint16_t value;
    } writes[] = {
        {5111, 1},      {5110, 1},      {5107, 1},      {5108, 0xFFFF}, {5109, 0xFFFF},
        {5110, 0xAAAA}, {5111, 0x5555}, {5112, 0xFFFF}, {5107, 0},      {5110, 0},
        {5112, 0},      {5111, 0xFFFF}, {5110, 2},      {5107, 0xFFFF}, {5108, 0},
    };
    // Each write must store its value, be shown and sent as that one identifier, and leave every
    // phantom slot as it was.
    for (const auto& w : writes) {
        rec.shown.clear();
        param_set_linked(s, w.id, w.value, true);
        EXPECT_EQ(param_get(s, w.id), w.value) << w.id;
        EXPECT_EQ(shown_ids(), (std::vector<ParamId>{w.id})) << w.id << " = " << w.value;
        EXPECT_EQ(sent(), (std::vector<ParamId>{w.id})) << w.id << " = " << w.value;
        EXPECT_EQ(phantoms(), before) << w.id << " = " << w.value;
    }
}

TEST_F(LinkTest, PhantomGroupsZeroToThreeStillSwitch) {
    const auto phantom = [](unsigned c) { return param_id(CH_INPUT, c, SLOT_INPUT_PHANTOM); };
    // Input 7 * g + 1 gives inputs 1, 8, 15 and 22, one member for each group.
    for (unsigned g = 0; g < 4; ++g) {
        const unsigned input = 7 * g + 1;
        const ParamId on = param_id(CH_PHANTOM_GROUP, g, SLOT_PHANTOM_GROUP_ON);
        member(CH_PHANTOM_GROUP, g, SLOT_PHANTOM_GROUP_MASK, input);
        param_set_linked(s, on, 1, true);
        EXPECT_EQ(param_get(s, phantom(input)), 1) << "group " << g;
        param_set_linked(s, on, 0, true);
        EXPECT_EQ(param_get(s, phantom(input)), 0) << "group " << g;
    }
}

// Writing all ones into a mask word only records membership: no member is switched, shown or sent.
TEST_F(LinkTest, GroupMasksAndOtherIdentifiersAreSetAlone) {
    const ParamId mask = param_id(CH_MUTE_GROUP, 0, SLOT_MUTE_GROUP_MASK);
    param_set_linked(s, mask, 0xFFFF, true);
    EXPECT_EQ(shown_ids(), (std::vector<ParamId>{mask}));
    EXPECT_EQ(sent(), (std::vector<ParamId>{mask}));
    rec.shown.clear();
    param_set_linked(s, param_id(CH_DCA, 2, 236), 900, true);
    param_set_linked(s, 2600, 3, true);
    EXPECT_EQ(shown_ids(), (std::vector<ParamId>{param_id(CH_DCA, 2, 236), 2600}));
}

// Codes 0-33 are inputs, 34-37 effects, 38-51 buses 0-13, 54 and 55 buses 16 and 17, 56-63 DCAs;
// 52, 53 and 64 upward map to no channel, so buses 14 and 15 have no code.
TEST(ChannelCode, CodesMapToChannelsAndBack) {
    const struct {
        unsigned code;
        bool exists;
        ChannelType type;
        unsigned index;
    } cases[] = {
        {0, true, CH_INPUT, 0},   {33, true, CH_INPUT, 33}, {34, true, CH_EFFECT, 0},
        {37, true, CH_EFFECT, 3}, {38, true, CH_BUS, 0},    {51, true, CH_BUS, 13},
        {52, false, 0, 0},        {53, false, 0, 0},        {54, true, CH_BUS, 16},
        {55, true, CH_BUS, 17},   {56, true, CH_DCA, 0},    {63, true, CH_DCA, 7},
        {64, false, 0, 0},        {255, false, 0, 0},
    };
    for (const auto& c : cases) {
        ChannelRef ch{};
        // ASSERT stops the row before ch is read when the code has no channel.
        ASSERT_EQ(channel_of_code(c.code, &ch), c.exists) << c.code;
        if (!c.exists) continue;
        EXPECT_EQ(ch.type, c.type) << c.code;
        EXPECT_EQ(ch.index, c.index) << c.code;
        EXPECT_EQ(channel_code(ch.type, ch.index), c.code);
    }
    // A family without codes gives 0, the same code as input 0.
    EXPECT_EQ(channel_code(CH_MUTE_GROUP, 1), 0u);
}

} // namespace
