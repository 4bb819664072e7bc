/*
 * Checks the channel table: which channels each bank holds, how a flat channel code maps to a
 * bank, the default, short and user-set names, and the per-channel bits kept in the parameter
 * store (links, selection, stereo send modes and group memberships). The first three tests call
 * pure functions. The ChannelStoreTest tests act on the store `s` of a fresh StoreTest fixture,
 * which gtest builds anew for each test, so no test sees another's writes.
 */
#include "core/channels/channel_table.h"

#include "store_fixture.h"

#include <cstring>
#include <string>

namespace {

TEST(ChannelTable, BanksAndTheirCodes) {
    const struct {
        int bank;
        const char* name;
        int count;
    } banks[] = {{0, "CH1-14", 14},
                 {1, "CH15-28", 14},
                 {2, "CH29-FX", 9},
                 {3, "AUX1-14", 14},
                 {4, "DCA1-8", 8}};
    for (const auto& b : banks) {
        EXPECT_STREQ(bank_at(b.bank).name, b.name);
        EXPECT_EQ(bank_at(b.bank).count, b.count);
    }
    // The largest count among the five banks.
    EXPECT_EQ(bank_max_size(), 14);
    EXPECT_FALSE(bank_valid(5));
    ChannelRef ch;
    // Bank 2 has nine entries and its last, entry 8, is input 32, so entry 9 is refused, as is any
    // entry of bank 6, past the five banks.
    ASSERT_TRUE(bank_entry(2, 8, &ch));
    EXPECT_EQ(ch.type, CH_INPUT);
    EXPECT_EQ(ch.index, 32);
    EXPECT_FALSE(bank_entry(2, 9, &ch));
    EXPECT_FALSE(bank_entry(6, 0, &ch));
    const struct {
        unsigned code;
        int bank;
    } codes[] = {{0, 0},  {13, 0}, {14, 1},  {28, 2},  {32, 2},  {33, -1}, {34, 2}, {37, 2},
                 {38, 3}, {51, 3}, {52, -1}, {54, -1}, {55, -1}, {56, 4},  {63, 4}, {64, -1}};
    // Codes run through the banks with gaps: 0 to 13 is bank 0, 14 starts bank 1, 28 to 32 and 34
    // to 37 are bank 2 (nine codes for its nine entries, 33 skipped), 38 to 51 are bank 3
    // (fourteen) and 56 to 63 are bank 4 (eight). Codes 33, 52 to 55 and 64 belong to no bank and
    // give -1.
    for (const auto& c : codes)
        EXPECT_EQ(bank_of_code(c.code), c.bank) << c.code;
}

TEST(ChannelTable, DefaultAndShortLabels) {
    const struct {
        ChannelType type;
        unsigned index;
        const char* label;
        const char* short_label;
    } cases[] = {
        {CH_INPUT, 0, "CH1", "1"},    {CH_INPUT, 5, "CH6", "6"},    {CH_INPUT, 32, "DIGI", "DIGI"},
        {CH_INPUT, 33, "CH34", "34"}, {CH_EFFECT, 1, "FX2", "FX2"}, {CH_BUS, 2, "AUX3", "A3"},
        {CH_BUS, 15, "AUX16", "A16"}, {CH_BUS, 16, "LEFT", "L"},    {CH_BUS, 17, "RIGHT", "R"},
        {CH_DCA, 3, "DCA4", "D4"},    {CH_MUTE_GROUP, 0, "", ""},
    };
    // Inputs count from one (index 5 reads CH6, short 6) except index 32, which reads DIGI in both
    // forms. Buses 16 and 17 are LEFT and RIGHT, short L and R. A mute group has no default label,
    // so both functions return an empty string.
    for (const auto& c : cases) {
        EXPECT_STREQ(channel_default_label(c.type, c.index), c.label);
        EXPECT_STREQ(channel_short_label(c.type, c.index), c.short_label);
    }
    // The two labels live in separate buffers.
    const char* a = channel_default_label(CH_BUS, 16);
    // If both functions returned one shared buffer, `a` would now read "L", so `a` is checked only
    // after this second call.
    const char* b = channel_short_label(CH_BUS, 16);
    EXPECT_STREQ(a, "LEFT");
    EXPECT_STREQ(b, "L");
}

TEST(ChannelTable, CustomNamesOverrideDefaults) {
    // Value-initialised, every name is empty, and an empty entry falls back to the default label.
    ChannelNameTable names{};
    EXPECT_STREQ(channel_name(&names, CH_INPUT, 5), "CH6");
    std::strcpy(names[5], "Kick");
    // The table is indexed by one flat number rather than by type and index: entry 5 names input 5
    // and entry 54 names bus 16.
    std::strcpy(names[54], "Main L");
    EXPECT_STREQ(channel_name(&names, CH_INPUT, 5), "Kick");
    EXPECT_STREQ(channel_name(&names, CH_BUS, 16), "Main L");
    // With no table at all the default label is returned.
    EXPECT_STREQ(channel_name(nullptr, CH_INPUT, 5), "CH6");
}

using ChannelStoreTest = StoreTest;

TEST_F(ChannelStoreTest, LinksFollowTheLinkWords) {
    EXPECT_FALSE(is_second_of_pair(s, CH_INPUT, 5));
    // Each link bit covers a pair of neighbours: input 4 is in pair 4/2 = 2, so bit 2 is set. Its
    // partner, input 5, then reads as linked and as the second of the pair. Bus 3 in the same way
    // sets bit 1 of the bus word.
    set_linked(s, CH_INPUT, 4, true);
    EXPECT_EQ(param_get(s, ID_INPUT_LINKS), 1u << 2);
    EXPECT_TRUE(is_linked(s, CH_INPUT, 5));
    EXPECT_TRUE(is_second_of_pair(s, CH_INPUT, 5));
    EXPECT_FALSE(is_second_of_pair(s, CH_INPUT, 4));
    set_linked(s, CH_BUS, 3, true);
    EXPECT_EQ(param_get(s, ID_BUS_LINKS), 1u << 1);
    EXPECT_FALSE(is_linked(s, CH_EFFECT, 1));
    set_linked(s, CH_INPUT, 4, false);
    EXPECT_FALSE(is_linked(s, CH_INPUT, 4));
}

TEST_F(ChannelStoreTest, SelectionWritesBothWords) {
    select_channel(s, CH_BUS, 2);
    // Selecting writes one value to both parameters 57 and 2884. A DCA is not selectable, so
    // parameter 57 keeps 37 after the next call.
    EXPECT_EQ(param_get(s, 57), 37);
    EXPECT_EQ(param_get(s, 2884), 37);
    EXPECT_TRUE(is_selected(s, CH_BUS, 2));
    EXPECT_FALSE(is_selected(s, CH_INPUT, 2));
    select_channel(s, CH_DCA, 1); // not selectable: unchanged
    EXPECT_EQ(param_get(s, 57), 37);
    select_channel(s, CH_INPUT, 0);
    EXPECT_TRUE(is_selected(s, CH_INPUT, 0));
}

// The digital input's send modes: two bits an AUX send, eight a word.
TEST_F(ChannelStoreTest, StereoSendModesSitTwoBitsABus) {
    const struct {
        unsigned bus;
        ParamId id;
        unsigned shift;
    } cases[] = {{0, ID_STEREO_SEND_MODES, 0},
                 {7, ID_STEREO_SEND_MODES, 14},
                 {8, ID_STEREO_SEND_MODES + 1, 0},
                 {13, ID_STEREO_SEND_MODES + 1, 10}};
    // Bus b sits in word ID_STEREO_SEND_MODES + b/8 at shift 2*(b%8): bus 7 is shift 14, and bus
    // 13 is the second word at shift 10.
    for (const auto& c : cases) {
        EXPECT_EQ(stereo_send_mode_id(c.bus), c.id) << c.bus;
        s.values[c.id] = static_cast<std::uint16_t>(2u << c.shift);
        EXPECT_EQ(stereo_send_mode(s, c.bus), 2u) << c.bus;
        // Replacing one bus's mode keeps the others.
        const std::uint16_t word = stereo_send_mode_word(0xFFFF, c.bus, STEREO_SEND_LEFT);
        // Writing left into an all-ones word clears only the upper bit of that bus's two, leaving
        // its field at 01 and every other bit set.
        EXPECT_EQ(word, static_cast<std::uint16_t>(0xFFFF & ~(2u << c.shift))) << c.bus;
        // The word is reset because buses 0 and 7 share one word, and the next case must start
        // from zero.
        s.values[c.id] = 0;
    }
}

TEST_F(ChannelStoreTest, MembershipsFollowLinkedPartners) {
    s.values[ID_INPUT_LINKS] = 1u << 2; // inputs 4 and 5
    // With inputs 4 and 5 linked, adding input 4 to mute group 2 adds input 5 too: bits 4 and 5
    // give 0x30.
    set_group_member(s, CH_MUTE_GROUP, 2, 4, true);
    EXPECT_TRUE(group_member(s, CH_MUTE_GROUP, 2, 4));
    EXPECT_TRUE(group_member(s, CH_MUTE_GROUP, 2, 5));
    EXPECT_EQ(param_get(s, param_id(CH_MUTE_GROUP, 2, SLOT_MUTE_GROUP_MASK)), 0x30);
    set_group_member(s, CH_DCA, 1, 40, true); // bus 2: code 40, word 2 bit 8
    EXPECT_EQ(param_get(s, param_id(CH_DCA, 1, 241)), 1u << 8);
    set_group_member(s, CH_PHANTOM_GROUP, 0, 40, true); // phantom groups hold inputs only
    // Code 40 is not an input, so the phantom group stays without it.
    EXPECT_FALSE(group_member(s, CH_PHANTOM_GROUP, 0, 40));
    // Phantom groups 4 and 5 share their words with the link mask and the
    // send modes: no membership there.
    set_group_member(s, CH_PHANTOM_GROUP, 4, 0, true);
    set_group_member(s, CH_PHANTOM_GROUP, 5, 3, true);
    EXPECT_EQ(param_get(s, ID_INPUT_LINKS), 1u << 2);
    EXPECT_EQ(param_get(s, ID_STEREO_SEND_MODES), 0);
    EXPECT_EQ(param_get(s, ID_STEREO_SEND_MODES + 1), 0);
    // Removing the partner, input 5, also removes input 4 through the same link.
    set_group_member(s, CH_MUTE_GROUP, 2, 5, false);
    EXPECT_FALSE(group_member(s, CH_MUTE_GROUP, 2, 4));
    EXPECT_FALSE(group_member(s, CH_MUTE_GROUP, 9, 4));
}

} // namespace
