/*
 * These tests cover the channel colour table and the mapping between colour ids and codes, and the
 * meter bridge's dB-to-segment thresholds and bar fall and rise. They also check which store word
 * and which byte half hold each channel's meter. Levels are read as signed bytes, and for buses
 * the post-fader level adds the fader's dB to the pre-fader level.
 */
#include "core/channels/channel_colour.h"
#include "core/channels/meter_levels.h"

#include "store_fixture.h"

namespace {

TEST(ChannelColour, TableAndIdentifiers) {
    EXPECT_EQ(channel_colour(0), 0x5AEB);
    EXPECT_EQ(channel_colour(9), 0xF008);
    EXPECT_EQ(channel_colour(12), 0xC305);
    // Codes 0 to 12 have colours. Code 13 and any larger code fall back to the code-0 colour.
    EXPECT_EQ(channel_colour(13), 0x5AEB);
    EXPECT_EQ(channel_colour(0xFFFF), 0x5AEB);
    // Id 5134 maps to code 3 and back. Ids 5130 and 5195 lie outside the table and give -1.
    EXPECT_EQ(channel_colour_id(3), 5134);
    EXPECT_EQ(channel_colour_code(5134), 3);
    EXPECT_EQ(channel_colour_code(5130), -1);
    EXPECT_EQ(channel_colour_code(5195), -1);
}

TEST(MeterLevels, BridgeSegments) {
    const struct {
        int db, segment;
    } cases[] = {{-128, 0}, {-31, 0}, {-30, 1}, {-21, 1}, {-20, 2}, {-11, 2}, {-10, 3},
                 {-8, 3},   {-7, 4},  {-5, 4},  {-4, 5},  {-3, 5},  {-2, 6},  {-1, 6},
                 {0, 7},    {1, 7},   {2, 8},   {3, 8},   {4, 9},   {6, 9},   {7, 10},
                 {9, 10},   {10, 11}, {13, 11}, {14, 12}, {127, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(meter_bridge_segment(c.db), c.segment) << c.db;
    // Silence takes a full bar down in twelve refreshes.
    int bar = 120;
    // Silence takes the bar from 120 down to 0 in twelve refreshes, while a rise to segment 7 goes
    // straight to 70.
    for (int i = 0; i < 12; ++i)
        bar = meter_bridge_step(bar, meter_bridge_segment(-128));
    EXPECT_EQ(bar, 0);
    EXPECT_EQ(meter_bridge_step(0, 7), 70) << "rises at once";
}

using MeterStoreTest = StoreTest;

TEST_F(MeterStoreTest, SourcesBytesAndPostFaderBuses) {
    const struct {
        ChannelType type;
        unsigned index;
        ParamId id;
        bool high;
    } cases[] = {{CH_INPUT, 0, 2, false},  {CH_INPUT, 5, 4, true},   {CH_INPUT, 33, 18, true},
                 {CH_BUS, 0, 2854, false}, {CH_BUS, 17, 2862, true}, {CH_EFFECT, 3, 2867, false}};
    for (const auto& c : cases) {
        MeterSource src{};
        // Two inputs share each store word, starting at id 2, and an odd index uses the high byte:
        // input 5 is in word 4, and input 33 is in word 18. Buses pair up the same way from id
        // 2854.
        ASSERT_TRUE(meter_source(c.type, c.index, &src));
        EXPECT_EQ(src.id, c.id);
        EXPECT_EQ(src.high, c.high);
    }
    MeterSource src{};
    EXPECT_FALSE(meter_source(CH_DCA, 0, &src));
    EXPECT_FALSE(meter_source(CH_INPUT, 34, &src));

    // Each byte is read as a signed dB value: the low byte 0x03 is +3 for input 4, and the high
    // byte 0xF6 is -10 for input 5.
    s.values[4] = 0xF603; // input 4: +3 dB, input 5: -10 dB
    EXPECT_EQ(meter_level(s, CH_INPUT, 4, true), 3);
    EXPECT_EQ(meter_level(s, CH_INPUT, 5, true), -10);
    s.values[18] = 0x80FB; // digital pair: -5 and -128
    // Of the pair's -5 and -128, the call gives -5.
    EXPECT_EQ(meter_level_digital_pair(s), -5);

    s.values[2855] = 0x00FA;                  // bus 2: -6 dB before the fader
    s.values[param_id(CH_BUS, 2, 72)] = 1100; // fader at -10 dB
    // Bus 2 is the low byte of word 2855. With the fader at -10 dB, the post-fader level is -6 -
    // 10 = -16, and a closed fader gives METER_NO_SIGNAL.
    EXPECT_EQ(meter_level(s, CH_BUS, 2, false), -6);
    EXPECT_EQ(meter_level(s, CH_BUS, 2, true), -16);
    s.values[param_id(CH_BUS, 2, 72)] = 0; // fader closed
    EXPECT_EQ(meter_level(s, CH_BUS, 2, true), METER_NO_SIGNAL);
}

} // namespace
