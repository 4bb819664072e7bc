/*
 * Checks the parameter attribute table: identifiers built by param_id must report their channel
 * family, channel index, slot and value kind, while global or unrecorded identifiers report family
 * 0 with index and slot 0. A full sweep over PARAM_COUNT then counts records per family and maps
 * each record back through param_id, so the attribute table and the identifier formula must stay
 * inverses of each other.
 */
#include "core/params/param_attr.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each row fixes a family, channel and slot, and gives the kind its record must carry; kinds are
// compared as plain numbers, so renumbering the kinds breaks these rows.
TEST(ParamAttr, FamilyRecordsCarryIndexSlotAndKind) {
    const struct {
        ChannelType type;
        unsigned index, slot;
        ValueKind kind;
    } cases[] = {
        {CH_INPUT, 0, 2, 1},        {CH_INPUT, 4, 3, 5},           {CH_INPUT, 7, 6, 8},
        {CH_INPUT, 33, 12, 15},     {CH_INPUT, 3, 13, 16},         {CH_INPUT, 3, 36, 16},
        {CH_INPUT, 9, 38, 4},       {CH_INPUT, 9, 43, 10},         {CH_INPUT, 9, 45, 14},
        {CH_INPUT, 1, 48, 17},      {CH_INPUT, 1, 49, 19},         {CH_INPUT, 1, 50, 18},
        {CH_INPUT, 1, 51, 20},      {CH_INPUT, 1, 52, 0},          {CH_INPUT, 1, 53, 21},
        {CH_INPUT, 1, 66, 22},      {CH_INPUT, 1, 67, 23},         {CH_BUS, 0, 72, 15},
        {CH_BUS, 5, 73, 39},        {CH_BUS, 5, 75, 40},           {CH_BUS, 5, 77, 38},
        {CH_BUS, 5, 82, 10},        {CH_BUS, 17, 85, 16},          {CH_BUS, 17, 92, 20},
        {CH_BUS, 2, 94, 21},        {CH_BUS, 2, 120, 23},          {CH_BUS, 2, 121, 0},
        {CH_BUS, 2, 122, 24},       {CH_BUS, 2, 179, 25},          {CH_BUS, 2, 180, 26},
        {CH_EFFECT, 0, 181, 15},    {CH_EFFECT, 1, 202, 16},       {CH_EFFECT, 2, 205, 17},
        {CH_EFFECT, 2, 228, 23},    {CH_EFFECT, 3, 229, 27},       {CH_EFFECT, 3, 230, 28},
        {CH_EFFECT, 3, 233, 31},    {CH_DCA, 6, 235, 1},           {CH_DCA, 6, 236, 15},
        {CH_DCA, 6, 238, 16},       {CH_DCA, 6, 243, 0},           {CH_MUTE_GROUP, 2, 244, 1},
        {CH_MUTE_GROUP, 2, 248, 0}, {CH_PHANTOM_GROUP, 3, 249, 1}, {CH_PHANTOM_GROUP, 3, 251, 0},
    };
    // Going through param_id first means an error in the identifier formula shows up here as a
    // wrong family or index, not only as a wrong kind.
    for (const auto& c : cases) {
        const ParamId id = param_id(c.type, c.index, c.slot);
        const ParamAttr a = param_attr(id);
        EXPECT_EQ(a.channel_type, c.type) << id;
        EXPECT_EQ(a.channel_index, c.index) << id;
        EXPECT_EQ(a.slot, c.slot) << id;
        EXPECT_EQ(a.kind, c.kind) << id;
    }
}

// Channel type 0 marks a global identifier: its kind may still be nonzero, but it has no channel
// or slot.
TEST(ParamAttr, GlobalsAndSlotsWithoutRecordsAreBlankOrGlobalKinds) {
    const struct {
        unsigned id;
        ChannelType type;
        ValueKind kind;
    } cases[] = {
        {0, 0, 0},
        {62, 0, 0},
        {2511, 0, 1},
        {2512, 0, 0},
        {2513, 0, 21},
        {2514, 0, 15},
        {2528, 0, 16},
        {2529, 0, 0},
        {2532, 0, 16},
        {2597, 0, 43},
        {2692, 0, 1},
        {2693, 0, 0},
        {4853, 0, 16},
        {5116, 0, 32},
        {5119, 0, 32},
        {5198, 0, 1},
        {5199, 0, 44},
        // Phantom groups 4 and 5 are the link mask and the send modes.
        {5107, 0, 0},
        {5108, 0, 0},
        {5110, 0, 0},
        {5112, 0, 0},
        {5215, 0, 0},
        {5862, 0, 0},
        {5863, 0, 0},
        {65535, 0, 0},
        // Input slots 4, 44 and the fifth band (68-71) have no record.
        {67, 0, 0},
        {107, 0, 0},
        {131, 0, 0},
        {134, 0, 0},
    };
    for (const auto& c : cases) {
        const ParamAttr a = param_attr(c.id);
        EXPECT_EQ(a.channel_type, c.type) << c.id;
        EXPECT_EQ(a.kind, c.kind) << c.id;
        // Every row here is global, so all four fields are checked for each one.
        if (c.type == 0) {
            EXPECT_EQ(a.channel_index, 0) << c.id;
            EXPECT_EQ(a.slot, 0) << c.id;
        }
    }
}

// Every record maps back to itself through param_id, and the family ranges
// of the identifier map hold exactly the records they should.
TEST(ParamAttr, RecordsRoundTripAndFillTheirRanges) {
    // Indexed directly by channel type, so seven entries cover types 0 to 6; type 0 is skipped
    // below and never counted.
    int per_family[7] = {};
    // A record that decodes to a different identifier fails the round trip, so no two identifiers
    // can share one record.
    for (unsigned id = 0; id < PARAM_COUNT; ++id) {
        const ParamAttr a = param_attr(id);
        if (a.channel_type == 0) continue;
        ++per_family[a.channel_type];
        EXPECT_EQ(param_id(a.channel_type, a.channel_index, a.slot), id);
    }
    // 34 inputs times 72 slots, less the six slots without records: 34 * 66 = 2244.
    EXPECT_EQ(per_family[CH_INPUT], 34 * (72 - 6)); // slots 4, 44, 68-71 have none
    EXPECT_EQ(per_family[CH_EFFECT], 4 * (233 - 181 + 1));
    EXPECT_EQ(per_family[CH_BUS], 18 * 109);
    EXPECT_EQ(per_family[CH_DCA], 8 * 9);
    EXPECT_EQ(per_family[CH_MUTE_GROUP], 6 * 5);
    // Only four of the six phantom groups have records, three slots each: 4 * 3 = 12.
    EXPECT_EQ(per_family[CH_PHANTOM_GROUP], 4 * 3); // groups 4 and 5 are global words
    const struct {
        unsigned first, last;
    } global_ranges[] = {{0, 62},      {2511, 2726}, {2851, 2889}, {4852, 4872},
                         {4961, 4990}, {5063, 5063}, {5094, 5094}, {5107, 5862}};
    // Each range, both ends included, must decode as global, so a family record placed inside one
    // of them fails here.
    for (const auto& r : global_ranges)
        for (unsigned id = r.first; id <= r.last; ++id)
            EXPECT_EQ(param_channel_type(id), 0) << id;
}

} // namespace
