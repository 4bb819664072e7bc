/*
 * Checks the identifier formula param_id against fixed identifiers for each family, including
 * slots outside a family's range and unknown families, which give ID_UNDEF. It also checks that
 * the alias slots resolve to each family's own level, on and solo slots. It then checks that the
 * EQ and graphic EQ band helpers map slots to band numbers or -1, and where the analyser
 * identifier set begins and ends.
 */
#include "core/params/param_id.h"

#include <gtest/gtest.h>

namespace {

struct IdCase {
    ChannelType type;
    unsigned index, slot;
    ParamId expected;
};

// The effect family is not one block: its slots land in separate identifier ranges starting at
// 2727, 4873, 4960 and 5116, so a row pins each edge, and slots just outside the family give
// ID_UNDEF.
TEST(ParamId, ComputesIdentifiersOfEveryFamily) {
    const IdCase cases[] = {
        {CH_INPUT, 0, 0, 63},
        {CH_INPUT, 33, 67, 2506},
        {CH_BUS, 17, 180, 4851},
        {CH_EFFECT, 3, 233, 2850},
        {CH_EFFECT, 0, 234, 5116},
        {CH_EFFECT, 3, 234, 5119},
        {CH_EFFECT, 0, 180, ID_UNDEF},
        {CH_EFFECT, 0, 236, ID_UNDEF},
        {CH_EFFECT, 0, 181, 4873},
        {CH_EFFECT, 3, 202, 4960},
        {CH_EFFECT, 0, 203, 2727},
        {CH_DCA, 0, 235, 4991},
        {CH_DCA, 7, 243, 5062},
        {CH_MUTE_GROUP, 0, 244, 5064},
        {CH_MUTE_GROUP, 5, 248, 5093},
        {CH_PHANTOM_GROUP, 0, 249, 5095},
        {CH_PHANTOM_GROUP, 5, 251, 5112},
        {7, 0, 0, ID_UNDEF},
        {CH_GLOBAL, 0, 5, ID_UNDEF},
    };
    for (const IdCase& c : cases)
        EXPECT_EQ(param_id(c.type, c.index, c.slot), c.expected)
            << int(c.type) << "/" << c.index << "/" << c.slot;
}

TEST(ParamId, AliasSlotsNameLevelOnAndSolo) {
    const IdCase cases[] = {
        {CH_INPUT, 5, ALIAS_LEVEL, 435},
        {CH_BUS, 2, ALIAS_ON, 3110},
        {CH_DCA, 7, ALIAS_SOLO, 5057},
        {CH_EFFECT, 2, ALIAS_SOLO, 4937},
        // Mute and phantom groups take alias numbers as plain slots.
        {CH_MUTE_GROUP, 0, ALIAS_LEVEL, 5072},
    };
    for (const IdCase& c : cases)
        EXPECT_EQ(param_id(c.type, c.index, c.slot), c.expected);

    // Each alias equals the family's own slot for that role, on every channel.
    struct Family {
        ChannelType type;
        int count;
        unsigned level, on, solo;
    };
    const Family families[] = {{CH_INPUT, 34, 12, 10, 31},
                               {CH_EFFECT, 4, 181, 182, 201},
                               {CH_BUS, 18, 72, 74, 84},
                               {CH_DCA, 8, 236, 237, 238}};
    // Checked on every channel of each family, so an alias that is right for channel 0 but uses
    // the wrong stride still fails.
    for (const Family& f : families) {
        for (int i = 0; i < f.count; ++i) {
            const unsigned u = static_cast<unsigned>(i);
            EXPECT_EQ(param_id(f.type, u, ALIAS_LEVEL), param_id(f.type, u, f.level));
            EXPECT_EQ(param_id(f.type, u, ALIAS_ON), param_id(f.type, u, f.on));
            EXPECT_EQ(param_id(f.type, u, ALIAS_SOLO), param_id(f.type, u, f.solo));
        }
    }
}

// -1 means the slot is in no band; rows sit on band edges, e.g. 52 and 55 are both EQ band 0 and
// 56 starts band 1, and slot 121 is both EQ band 7 and graphic EQ band 0.
TEST(ParamId, BandHelpersMapSlotsToBands) {
    const struct {
        unsigned slot;
        int eq, geq;
    } cases[] = {
        {51, -1, -1},  {52, 0, -1},   {55, 0, -1},  {56, 1, -1},  {74, 5, -1},   {75, -1, -1},
        {92, -1, -1},  {93, 0, -1},   {120, 6, -1}, {121, 7, 0},  {123, 7, 0},   {124, -1, 0},
        {183, -1, 15}, {184, -1, -1}, {209, 0, -1}, {231, 5, -1}, {232, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(param_eq_band_of_slot(c.slot), c.eq) << c.slot;
        EXPECT_EQ(param_geq_band_of_slot(c.slot), c.geq) << c.slot;
    }
}

// The true rows are the ends of the two analyser ranges; the false rows sit one step outside them,
// plus identifier 0 and the last identifier, 5862.
TEST(ParamId, AnalyserSetBounds) {
    for (unsigned id : {2u, 52u, 2854u, 2879u})
        EXPECT_TRUE(param_is_analyser(id)) << id;
    for (unsigned id : {0u, 1u, 53u, 2853u, 2880u, 5862u})
        EXPECT_FALSE(param_is_analyser(id)) << id;
}

} // namespace
