/*
 * Checks the effect-choice helpers against tables of cases: how a channel's buttons 1 to 16 map to
 * effect types, which types a channel may show, how the effect memory in a ParamStore yields a
 * record for a channel and record number, and which types take a tap tempo and what PARAM1 a
 * tapped interval gives. Channels 0 and 2 use types 1 to 16 and channels 1 and 3 use 17 to 32, so
 * button 10 is type 10 on channel 0 and type 26 on channel 1. The memory cases start from a
 * freshly initialised store and change at most one word per case.
 */
#include "core/fx/effect_choice.h"

#include "core/params/param_store.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(EffectChoice, ButtonsStandForTheTypesOfTheChannelsHalf) {
    // Channels 1 and 3 add 16 to the button, so button 16 on channel 1 gives 32; button 0, button
    // 17 and channel 4 all give 0.
    const struct {
        unsigned channel;
        int button, type;
    } cases[] = {
        {0, 1, 1},   {0, 10, 10}, {0, 16, 16}, {2, 10, 10}, {1, 1, 17}, {1, 10, 26},
        {1, 16, 32}, {3, 10, 26}, {0, 0, 0},   {0, 17, 0},  {1, 17, 0}, {4, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(effect_type_of_button(c.channel, c.button), c.type)
            << "channel " << c.channel << " button " << c.button;
        // Several inputs map to 0, so only non-zero types can be checked in reverse.
        if (c.type != 0) {
            EXPECT_EQ(effect_button_of_type(c.channel, c.type), c.button)
                << "channel " << c.channel << " type " << c.type;
        }
    }
}

// A type of the other half, or none at all, has no button and shows as
// undefined on the channel; it is never used as an index past the buttons.
TEST(EffectChoice, TypesOutsideTheChannelsHalf) {
    // shown is what effect_type_shown returns: the type itself when it lies in the channel's half,
    // as 17 does on channel 3, where it is button 1. Otherwise it is 0, which also covers type 0,
    // 33, -5 and channel 4.
    const struct {
        unsigned channel;
        int type, button, shown;
    } cases[] = {
        {0, 26, 0, 0},   {2, 17, 0, 0},  {1, 10, 0, 0},   {3, 16, 0, 0},
        {0, 0, 0, 0},    {1, 33, 0, 0},  {0, -5, 0, 0},   {4, 26, 0, 0},
        {0, 16, 16, 16}, {3, 17, 1, 17}, {1, 32, 16, 32},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(effect_button_of_type(c.channel, c.type), c.button)
            << "channel " << c.channel << " type " << c.type;
        EXPECT_EQ(effect_type_shown(c.channel, c.type), c.shown)
            << "channel " << c.channel << " type " << c.type;
    }
}

// Gives each memory case its own heap-allocated ParamStore, set to the factory memory by
// param_store_init before the test body runs.
class EffectMemory : public ::testing::Test {
  protected:
    void SetUp() override { param_store_init(*store); }

    std::unique_ptr<ParamStore> store = std::make_unique<ParamStore>();
};

// With the factory memory: channel 1 recalls from its own block, the other
// three share the first block.
TEST_F(EffectMemory, FactoryRecords) {
    // Channel 3 uses the upper type half but reads the same block as channels 0 and 2, so its
    // record 12 differs from channel 1's record 12 (PARAM1 35 against 25).
    const struct {
        unsigned channel;
        int n;
        EffectRecord expected;
    } cases[] = {
        {1, 10, {10, 70, 50}}, {0, 10, {10, 30, 50}}, {2, 10, {10, 30, 50}}, {3, 10, {10, 30, 50}},
        {0, 3, {3, 8, 80}},    {1, 12, {12, 25, 50}}, {3, 12, {12, 35, 50}}, {0, 1, {1, 0, 78}},
        {1, 16, {16, 30, 50}}, {2, 16, {16, 35, 50}},
    };
    for (const auto& c : cases) {
        // Filled with -1 so a field the call leaves unwritten cannot match an expected value, all
        // of which are 0 or more.
        EffectRecord r{-1, -1, -1};
        ASSERT_TRUE(effect_memory_record(*store, c.channel, c.n, &r))
            << "channel " << c.channel << " record " << c.n;
        EXPECT_EQ(r.number, c.expected.number) << "channel " << c.channel << " record " << c.n;
        EXPECT_EQ(r.param1, c.expected.param1) << "channel " << c.channel << " record " << c.n;
        EXPECT_EQ(r.param2, c.expected.param2) << "channel " << c.channel << " record " << c.n;
    }
}

// Records run from 1 to 16 and channels from 0 to 3; a call outside either range returns false and
// writes no field of the record.
TEST_F(EffectMemory, OutOfRangeLeavesTheRecordUntouched) {
    const struct {
        unsigned channel;
        int n;
    } cases[] = {{0, 0}, {0, 17}, {1, -1}, {4, 1}, {100, 10}};
    for (const auto& c : cases) {
        EffectRecord r{-1, -2, -3};
        EXPECT_FALSE(effect_memory_record(*store, c.channel, c.n, &r))
            << "channel " << c.channel << " record " << c.n;
        EXPECT_EQ(r.number, -1);
        EXPECT_EQ(r.param1, -2);
        EXPECT_EQ(r.param2, -3);
    }
}

// One word of the memory changed: which records it reaches, and whether the
// record is still good. The PARAM1 limit is that of the type the record
// names on the channel asking (record 10: MOD.DELAY 135 on channels 0 and
// 2, EARLY REF. 100 on channels 1 and 3).
TEST_F(EffectMemory, RecordsFollowTheirWords) {
    // word is the identifier changed and value its new content. The cases place record n of a
    // block at base + 5 × (n − 1): record 10 of the first block has its number at 5263, PARAM1 at
    // 5264 and PARAM2 at 5265, and record 16 of channel 1's block, base 5379, starts at 5454.
    const struct {
        ParamId word;
        std::uint16_t value;
        unsigned channel;
        int n;
        bool good;
        EffectRecord expected;
    } cases[] = {
        {5218 + 45, 12, 0, 10, true, {12, 30, 50}}, // the effect number
        {5218 + 45, 12, 3, 10, true, {12, 30, 50}}, // channel 3 shares the block
        {5218 + 45, 12, 1, 10, true, {10, 70, 50}}, // channel 1 does not
        {5379 + 75, 2, 1, 16, true, {2, 30, 50}},   // channel 1's last record
        {5700 + 46, 7, 3, 10, true, {10, 30, 50}},  // the fourth block is not read
        {5218 + 46, 135, 0, 10, true, {10, 135, 50}},
        {5218 + 46, 135, 3, 10, false, {}},
        {5218 + 46, 136, 0, 10, false, {}},
        {5379 + 46, 100, 1, 10, true, {10, 100, 50}},
        {5379 + 46, 101, 1, 10, false, {}},
        {5218 + 47, 100, 2, 10, true, {10, 30, 100}},
        {5218 + 47, 101, 2, 10, false, {}},
        {5218 + 45, 0, 0, 10, false, {}},
        {5218 + 45, 17, 0, 10, false, {}},
        {5379, 17, 1, 1, false, {}},
        {5218 + 1, 31, 0, 1, false, {}}, // REVERB HALL: PARAM1 up to 30
    };
    for (const auto& c : cases) {
        // Each case starts from the factory memory again, so only the one word it names differs.
        param_store_init(*store);
        store->values[c.word] = c.value;
        EffectRecord r{-1, -1, -1};
        // A record number outside 1..16, such as 0 or 17, or a parameter above the limit of the
        // type the channel shows makes the call return false. Writing 135 into record 10's PARAM1
        // is good on channel 0, which shows type 10 with limit 135, but not on channel 3, where
        // the same number means type 26 with limit 100.
        const bool good = effect_memory_record(*store, c.channel, c.n, &r);
        EXPECT_EQ(good, c.good) << "word " << c.word << " = " << c.value << ", channel "
                                << c.channel << " record " << c.n;
        // A rejected record must be left as it was, so the expected fields become the -1 fill.
        const EffectRecord expected = c.good ? c.expected : EffectRecord{-1, -1, -1};
        EXPECT_EQ(r.number, expected.number) << "word " << c.word << " = " << c.value;
        EXPECT_EQ(r.param1, expected.param1) << "word " << c.word << " = " << c.value;
        EXPECT_EQ(r.param2, expected.param2) << "word " << c.word << " = " << c.value;
    }
}

// Only some types take a tap tempo, and only on their own channel half. The cases put 6 and 10
// inside and 5 and 11 outside on channel 0, and 22 and 25 inside and 21 and 26 outside on channel
// 1. A type of the other half, type 0 and channel 4 have no tap.
TEST(EffectTap, OnlyTheEchoesAndDelaysOfTheChannelsHalf) {
    const struct {
        unsigned channel;
        int type;
        bool tap;
    } cases[] = {
        {0, 5, false},  {0, 6, true},   {0, 10, true}, {0, 11, false},
        {2, 8, true},   {1, 21, false}, {1, 22, true}, {1, 25, true},
        {1, 26, false}, {1, 32, false}, {3, 23, true}, {0, 22, false},
        {1, 6, false},  {1, 10, false}, {4, 8, false}, {0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(effect_has_tap(c.channel, c.type), c.tap)
            << "channel " << c.channel << " type " << c.type;
}

// PARAM1 counts steps of 5 ms, capped at the type's PARAM1 limit, and -1 means the interval cannot
// be used. Type 8 turns 500 ms into 100 and 900 ms into 180, which is capped to 135. Type 6 caps
// at 68, so 500 ms gives 68. An interval of 1000 ms or more, and any type without a tap on that
// channel, gives -1.
TEST(EffectTap, Param1OfAnInterval) {
    const struct {
        unsigned channel;
        int type;
        std::uint32_t interval;
        int param1;
    } cases[] = {
        {0, 8, 500, 100},        {0, 8, 900, 135}, {0, 8, 1200, -1}, {0, 6, 500, 68},
        {0, 8, 675, 135},        {0, 8, 999, 135}, {0, 8, 1000, -1}, {0, 8, 0, 0},
        {0, 7, 340, 68},         {0, 6, 200, 40},  {2, 10, 250, 50}, {1, 24, 500, 100},
        {1, 25, 900, 135},       {3, 22, 900, 68}, {1, 23, 100, 20}, {1, 26, 500, -1},
        {1, 8, 500, -1},         {0, 24, 500, -1}, {0, 11, 500, -1}, {4, 8, 500, -1},
        {0, 8, 0xFFFFFFFFu, -1},
    };
    // The largest 32-bit interval is among the cases and must give -1 as well.
    for (const auto& c : cases)
        EXPECT_EQ(effect_tap_param1(c.channel, c.type, c.interval), c.param1)
            << "channel " << c.channel << " type " << c.type << " interval " << c.interval;
}

} // namespace
