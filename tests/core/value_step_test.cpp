/*
 * Checks value_step, which works out the next raw value for an identifier from a direction and a
 * selector without storing it. The cases cover switches, linear kinds clamped to their
 * descriptor's range, level words with their step law and two flag bits, table kinds, and
 * filter-type codes. Effect parameters get their range from the effect type word of their own
 * channel.
 */
#include "core/params/value_step.h"

#include "store_fixture.h"

namespace {

using ValueStepTest = StoreTest;

TEST_F(ValueStepTest, StepsEveryKindOfControl) {
    // Slots 12 and 13 of input 0, named from the level and send cases below.
    const ParamId in_level = param_id(CH_INPUT, 0, 12), send = param_id(CH_INPUT, 0, 13);
    const struct {
        ParamId id;
        std::uint16_t from;
        int direction, selector;
        std::uint16_t to;
    } cases[] = {
        // switches
        {param_id(CH_INPUT, 0, 2), 1, -1, 0, 0},
        {param_id(CH_INPUT, 0, 2), 7, -1, 0, 0},
        {param_id(CH_INPUT, 0, 2), 0, 1, 0, 1},
        // linear kinds, limited to the descriptor's range
        {param_id(CH_INPUT, 0, 7), 1990, 1, 0, 2000},
        {param_id(CH_INPUT, 0, 7), 2000, 1, 0, 2000},
        {param_id(CH_INPUT, 0, 7), 20, -1, 0, 0},
        {param_id(CH_INPUT, 0, 11), 100, 1, 0, 101},
        {param_id(CH_INPUT, 0, 11), 0, -1, 0, 0},
        {param_id(CH_INPUT, 0, 11), 200, 1, 0, 200},
        {param_id(CH_INPUT, 0, 3), 12, 1, 0, 11}, // stored negated: up is towards 0 dB
        {param_id(CH_INPUT, 0, 3), 0, 1, 0, 0},
        {param_id(CH_INPUT, 0, 38), 100, 1, 0, 100},
        {param_id(CH_INPUT, 0, 6), 2, 1, 0, 3}, // choice index, not the choice
        {param_id(CH_INPUT, 0, 6), 5, 1, 0, 5},
        {param_id(CH_INPUT, 0, 6), 0, -1, 0, 0},
        {param_id(CH_INPUT, 0, 41), 30, -1, 0, 30}, // kind 11 steps 10 ms from 3.0 ms
        {param_id(CH_INPUT, 0, 41), 30, 1, 0, 130},
        {param_id(CH_INPUT, 0, 0), 65535, 1, 0, 65535},
        // level words: the law, and the two switch bits
        {in_level, 0x8000, 1, 0, 0x8064},
        {in_level, 1200, 1, 0, 1207},
        {in_level, 1300, 1, 0, 1300},
        {in_level, 0, -1, 0, 0},
        {in_level, 0x4000 | 1207, -1, 0, 0x4000 | 1200},
        {in_level, 1200, 1, 2, 0x8000 | 1200},
        {in_level, 0x8000 | 1200, -1, 2, 1200},
        {in_level, 1200, 1, 1, 0x4000 | 1200},
        {in_level, 0x4000 | 1200, 0, 1, 1200},
        {in_level, 1234, 1, 7, 1234},
        {send, 1200, 1, 0, 1200}, // the send law stops at 0 dB
        {send, 1195, 1, 0, 1200},
        // tables
        {param_id(CH_INPUT, 0, 43), 0x807D, 1, 0, 0x8078},
        {param_id(CH_INPUT, 0, 43), 0x8320, -1, 0, 0x8320},
        {param_id(CH_INPUT, 0, 43), 0, 1, 0, 0},
        {param_id(CH_INPUT, 0, 40), 100, 1, 0, 103},
        {param_id(CH_INPUT, 0, 40), 6000, 1, 0, 6000},
        {param_id(CH_INPUT, 0, 49), 0x80C4, 1, 0, 0x80C5},
        {param_id(CH_INPUT, 0, 49), 0x80C5, -1, 0, 0x80C4},
        {param_id(CH_INPUT, 0, 51), 20000, 1, 0, 20600},
        {param_id(CH_INPUT, 0, 53), 990, 1, 0, 1019},
        {param_id(CH_INPUT, 0, 53), 0x83E7, 1, 0, 102}, // 99.9 Hz: nearest 98.7, next 102
        {param_id(CH_INPUT, 0, 54), 500, 1, 0, 501},
        {param_id(CH_INPUT, 0, 54), 620, 1, 0, 620},
        {param_id(CH_INPUT, 0, 55), 100, -1, 0, 96},
        // filter-type codes: the characteristic cycles, the slope toggles
        {param_id(CH_INPUT, 0, 48), 12, 1, 0, 8},
        {param_id(CH_INPUT, 0, 48), 8, -1, 0, 12},
        {param_id(CH_INPUT, 0, 48), 20, 1, 1, 8},
        {param_id(CH_INPUT, 0, 48), 8, -1, 1, 20},
        {param_id(CH_INPUT, 0, 48), 9, 1, 1, 8},
        {param_id(CH_INPUT, 0, 50), 8, 1, 0, 9},
        {param_id(CH_INPUT, 0, 50), 25, 1, 1, 13},
    };
    for (const auto& c : cases) {
        s.values[c.id] = c.from;
        // Under selector 2, direction 1 sets bit 15 and direction -1 clears it. Under selector 1,
        // direction 1 sets bit 14 and direction 0 clears it. Selector 7 leaves the word as it is.
        EXPECT_EQ(value_step(s, c.id, c.direction, c.selector), c.to)
            << c.id << " from " << c.from << " dir " << c.direction << " sel " << c.selector;
        // The store must still hold the starting value, because value_step only computes.
        EXPECT_EQ(s.values[c.id], c.from) << "value_step must not store";
    }
    // Identifier 5863 must step to 0.
    EXPECT_EQ(value_step(s, 5863, 1, 0), 0);
}

// With effect type 8, slot 230 stops at 135; with type 6 it stops at 68. Type 0 forces 0, even
// from a starting value of 50. A direction of 5 moves five units, so 10 becomes 15.
TEST_F(ValueStepTest, EffectParametersAreLimitedByTheirChannelsType) {
    const ParamId type = param_id(CH_EFFECT, 0, SLOT_EFFECT_TYPE);
    const ParamId p1 = param_id(CH_EFFECT, 0, 230), p2 = param_id(CH_EFFECT, 0, 231);
    const struct {
        std::uint16_t type;
        ParamId id;
        std::uint16_t from;
        int direction;
        std::uint16_t to;
    } cases[] = {
        {8, p1, 135, 1, 135}, {8, p1, 0, -1, 0}, {8, p1, 10, 5, 15},   {6, p1, 68, 1, 68},
        {0, p1, 0, 1, 0},     {0, p2, 50, 1, 0}, {8, p2, 100, 1, 100}, {8, p2, 99, 1, 100},
    };
    for (const auto& c : cases) {
        // The type word is written before the parameter is stepped, because the parameter's limits
        // are read from it.
        s.values[type] = c.type;
        s.values[c.id] = c.from;
        EXPECT_EQ(value_step(s, c.id, c.direction, 0), c.to) << c.type << " " << c.from;
    }
}

} // namespace
