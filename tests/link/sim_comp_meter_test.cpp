// The simulated mixer's compressor meter word: the selected channel's own
// level in the low byte, what its compressor makes of it in the high byte.
#include "sim_process.h"

#include "core/channels/meter_levels.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

constexpr ParamId SELECTED = 57; // 1 + input index, 35 + bus index, 0 none

struct CompLevels {
    int in, out;
};

class SimCompMeterTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sim.start()); }

    CompLevels levels() {
        const std::optional<std::uint16_t> w = sim.get(METER_COMP_ID);
        EXPECT_TRUE(w.has_value());
        const std::uint16_t v = w.value_or(0);
        return {static_cast<std::int8_t>(v & 0xFF), static_cast<std::int8_t>(v >> 8)};
    }
    // The channel's meter byte as the channel strips read it.
    int channel_level(ChannelType type, unsigned index) {
        MeterSource src{};
        EXPECT_TRUE(meter_source(type, index, &src));
        const std::uint16_t w = sim.get(src.id).value_or(0);
        return static_cast<std::int8_t>(src.high ? w >> 8 : w & 0xFF);
    }
    void set_comp(ChannelType type, unsigned index, bool on, double threshold_db,
                  std::uint16_t ratio_raw, double makeup_db) {
        ASSERT_TRUE(sim.set(role_id(type, index, ROLE_COMP_ON), on ? 1 : 0));
        ASSERT_TRUE(sim.set(role_id(type, index, ROLE_COMP_THRESHOLD),
                            eng_to_value(KIND_COMP_THRESHOLD, threshold_db)));
        ASSERT_TRUE(sim.set(role_id(type, index, ROLE_COMP_RATIO), ratio_raw));
        ASSERT_TRUE(
            sim.set(role_id(type, index, ROLE_COMP_GAIN), eng_to_value(KIND_COMP_GAIN, makeup_db)));
    }

    SimProcess sim;
};

TEST_F(SimCompMeterTest, NoSelectionMeansNoSignal) {
    for (std::uint16_t selected : {0, 53, 200}) {
        ASSERT_TRUE(sim.set(SELECTED, selected));
        EXPECT_EQ(sim.get(METER_COMP_ID), 0x8080) << selected;
    }
}

// The input byte is the selected channel's own meter byte: read between two
// equal readings of the channel's meter (the levels move every 20 ms, so a
// few tries find such a moment).
TEST_F(SimCompMeterTest, InputIsTheSelectedChannelsMeter) {
    const struct {
        std::uint16_t selected;
        ChannelType type;
        unsigned index;
    } cases[] = {
        {3, CH_INPUT, 2}, {4, CH_INPUT, 3}, {34, CH_INPUT, 33}, {40, CH_BUS, 5}, {52, CH_BUS, 17}};
    for (const auto& c : cases) {
        ASSERT_TRUE(sim.set(SELECTED, c.selected));
        bool matched = false;
        for (int attempt = 0; attempt < 50 && !matched; ++attempt) {
            const int before = channel_level(c.type, c.index);
            const int in = levels().in;
            matched = before == channel_level(c.type, c.index) && in == before;
        }
        EXPECT_TRUE(matched) << "selection " << c.selected;
    }
}

TEST_F(SimCompMeterTest, OutputIsTheInputLessTheGainReduction) {
    const struct {
        std::uint16_t selected;
        ChannelType type;
        unsigned index;
        bool on;
        double threshold;
        std::uint16_t ratio_raw;
        double makeup;
    } cases[] = {
        {3, CH_INPUT, 2, true, -80, 400, 0},    // always above the threshold
        {3, CH_INPUT, 2, true, -80, 200, 10},   // with make-up gain
        {3, CH_INPUT, 2, true, -30, 1000, 0},   // the meter crosses the threshold
        {3, CH_INPUT, 2, true, -80, 50, 0},     // a ratio word below 1.00 compresses nothing
        {3, CH_INPUT, 2, true, -80, 0, 0},      // nor does a ratio of 0
        {3, CH_INPUT, 2, false, -80, 4000, 10}, // off: the signal passes
        {40, CH_BUS, 5, true, -80, 400, 0},     {40, CH_BUS, 5, false, -80, 400, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sim.set(SELECTED, c.selected));
        set_comp(c.type, c.index, c.on, c.threshold, c.ratio_raw, c.makeup);
        const double ratio = c.ratio_raw < 100 ? 1 : c.ratio_raw / 100.0;
        for (int sample = 0; sample < 5; ++sample) {
            const CompLevels l = levels();
            // Above the threshold a compressor lets 1 dB in 1/ratio dB out.
            double expected = l.in;
            if (c.on) {
                if (l.in > c.threshold) expected = c.threshold + (l.in - c.threshold) / ratio;
                expected += c.makeup;
            }
            EXPECT_LE(std::abs(l.out - expected), 1.0)
                << "selection " << c.selected << " threshold " << c.threshold << " ratio " << ratio
                << (c.on ? " on" : " off") << ": in " << l.in << " out " << l.out;
            if (!c.on) {
                EXPECT_EQ(l.out, l.in);
            }
        }
    }
}

} // namespace
