/*
 * Tests how raw 16-bit words convert to engineering values for each kind number, and back. The
 * checks cover the descriptor fallback for unused kinds, sample conversions in both directions,
 * NaN and huge inputs, each lookup table's size, end values and strict order, nearest-index
 * lookup, control positions from 0 to 100, turning a position back into a raw value, and unit
 * counts.
 */
#include "core/params/value_kind.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueKind, UnusedAndUnknownKindsUseThePlainWordDescriptor) {
    for (unsigned k : {28u, 29u, 30u, 31u, 33u, 37u, 40u, 42u, 45u, 200u}) {
        // Unused and unknown kinds return the very same descriptor object as kind 0, which the
        // address comparison shows. Their values pass through unchanged, and 1234.9 is cut down to
        // 1234.
        EXPECT_EQ(&value_desc(k), &value_desc(0)) << k;
        EXPECT_EQ(value_to_eng(k, 1234), 1234.0) << k;
        EXPECT_EQ(eng_to_value(k, 1234.9), 1234) << k;
    }
    EXPECT_STREQ(value_desc(4).unit, "ms");
    EXPECT_STREQ(value_desc(38).unit, "mS");
    EXPECT_EQ(value_desc(12).scale, 100);
}

TEST(ValueKind, RawToEngineering) {
    const struct {
        unsigned kind;
        std::uint16_t raw;
        double eng;
    } cases[] = {
        {2, 100, 0.0},   {2, 150, 50.001},   {2, 99, -1.001},    {4, 55, 5.5},
        {5, 12, -12.0},  {9, 0xFFF6, -1.0},  {38, 400, 40.0},    {10, 0x807D, -12.5},
        {10, 25, 2.5},   {12, 400, 4.0},     {15, 1200, 0.0},    {15, 0xC000 | 1300, 10.0},
        {16, 0, -120.0}, {19, 0x80C4, 19.6}, {21, 1000, 1000.0}, {22, 500, 0.0},
        {25, 620, 12.0}, {23, 100, 1.0},     {8, 3, 3.0},        {0, 65535, 65535.0},
    };
    // The cases show the encodings. Kind 2 is offset by 100, so raw 150 gives 50.001. Kind 10
    // keeps its sign in bit 15, in tenths, so 0x807D is -125 tenths, which is -12.5. Kind 15 is
    // (raw - 1200) / 10 with bits 14 and 15 ignored. Kind 19 with bit 15 set counts in tenths, so
    // 0x80C4 is 196, which is 19.6.
    for (const auto& c : cases)
        EXPECT_NEAR(value_to_eng(c.kind, c.raw), c.eng, 1e-9) << c.kind;
}

TEST(ValueKind, EngineeringToRaw) {
    const struct {
        unsigned kind;
        double eng;
        std::uint16_t raw;
    } cases[] = {
        {2, 0.0, 100},      {2, 50.001, 150},      {2, -1.001, 99},     {2, -100.0, 0},
        {4, 5.55, 56},      {5, -12.0, 12},        {10, -12.5, 0x807D}, {10, 0.0, 0},
        {10, 3.0, 30},      {12, 1.03, 103},       {15, 0.0, 1200},     {15, -48.3, 717},
        {16, -120.0, 0},    {19, 19.6, 0x80C4},    {19, 99.94, 0x83E7}, {19, 100.0, 100},
        {19, -1.0, 0},      {21, 70000.0, 0xFFFF}, {22, -12.0, 380},    {22, -60.0, 0},
        {26, 28.076, 2808}, {0, 12.9, 12},         {0, -1.0, 0xFFFF},   {38, -1.0, 0xFFF6},
    };
    // Going back rounds and clamps. For example, 5.55 for kind 4 gives 56, -100.0 for kind 2 gives
    // 0, and 70000.0 for kind 21 saturates at 0xFFFF. For kind 19, a value under 100 is stored as
    // tenths with bit 15 set, so 99.94 gives 0x83E7, while 100.0 is stored as plain 100.
    for (const auto& c : cases)
        EXPECT_EQ(eng_to_value(c.kind, c.eng), c.raw) << c.kind << " " << c.eng;
}

// The results are thrown away. Converting NaN or a value of ±1e300 to an integer type is undefined
// in C++, so the calls must get past those inputs without doing it.
TEST(ValueKind, NaNNeverReachesAnIntegerConversion) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (unsigned k = 0; k < VALUE_KIND_COUNT; ++k) {
        (void)eng_to_value(k, nan);
        (void)eng_to_value(k, 1e300);
        (void)eng_to_value(k, -1e300);
        EXPECT_LE(value_from_position(k, nan), 0xFFFF);
    }
}

TEST(ValueKind, TablesHaveTheirSizesAndEnds) {
    const struct {
        unsigned kind;
        int count;
        float first, last;
    } cases[] = {
        {3, 64, 0, 63},          {10, 161, -80, 0},       {12, 41, 1, 60},
        {15, 61, -120, 10},      {16, 49, -120, 0},       {19, 237, 19.6f, 20000},
        {20, 237, 19.7f, 20600}, {21, 236, 19.7f, 20000}, {24, 236, 19.7f, 20000},
        {22, 241, -12, 12},      {25, 241, -12, 12},      {23, 67, 0.6f, 28.076f},
        {26, 67, 0.6f, 28.076f},
    };
    // Tables must be strictly increasing, which lets the nearest-index lookup rely on their order.
    for (const auto& c : cases) {
        const ValueTable t = value_table(c.kind);
        ASSERT_EQ(t.count, c.count) << c.kind;
        EXPECT_EQ(t.values[0], c.first) << c.kind;
        EXPECT_EQ(t.values[t.count - 1], c.last) << c.kind;
        for (int i = 1; i < t.count; ++i)
            EXPECT_LT(t.values[i - 1], t.values[i]) << c.kind << i;
    }
    // Kinds 0 and 17 have no table.
    EXPECT_EQ(value_table(0).count, 0);
    EXPECT_EQ(value_table(17).count, 0);
}

// Entries below 1000 keep three significant digits, for example 990; from there on they are whole
// hertz, for example 1019 and 1050.
TEST(ValueKind, FrequencySeriesIsRoundedToThreeDigitsThenWholeHertz) {
    const ValueTable t = value_table(21);
    const struct {
        int index;
        float value;
    } cases[] = {{0, 19.7f}, {1, 20.0f}, {2, 20.6f},  {3, 21.2f},  {4, 21.9f},   {16, 31.2f},
                 {96, 332},  {133, 990}, {134, 1019}, {135, 1050}, {234, 19593}, {235, 20000}};
    for (const auto& c : cases)
        EXPECT_EQ(t.values[c.index], c.value) << c.index;
}

TEST(ValueKind, TableIndexPicksTheNearestEntryAndTiesGoUp) {
    const struct {
        unsigned kind;
        double eng;
        int index;
    } cases[] = {
        {15, -200, 0},   {15, 50, 60},   {15, 0, 48},    {15, -115, 1}, {15, -114.9, 1},
        {15, -115.1, 0}, {12, 1.015, 1}, {12, 1.014, 0}, {10, -80, 0},  {10, 0.1, 160},
        {23, 1.0, 9},    {22, 0.0, 120}, {19, 19.6, 0},  {19, 19.7, 1}, {0, 5, -1},
    };
    // Inputs outside the table clamp to the first or last index. A value exactly halfway between
    // two entries takes the upper one: in kind 15, -115 lies midway between -120 and the next
    // entry and gives index 1, while -115.1 gives index 0. Kind 0 has no table and gives -1.
    for (const auto& c : cases)
        EXPECT_EQ(value_table_index(c.kind, c.eng), c.index) << c.kind << " " << c.eng;
}

TEST(ValueKind, PositionOnAControl) {
    const struct {
        unsigned kind;
        std::uint16_t raw;
        int position;
    } cases[] = {
        {15, 1200, 80},
        {15, 0, 0},
        {15, 1300, 100},
        {15, 0xC000 | 1200, 80},
        {16, 1200, 100},
        {10, 0x8320, 0},
        {10, 0, 100},
        {12, 400, 60},
        {22, 500, 50},
        {19, 0x80C4, 0},
        {20, 20600, 100},
        {3, 30, 50},
        {2, 100, 50},
        {2, 0, 0},
        {8, 5, 100},
        {1, 1, 100},
        {7, 1000, 50},
        {0, 65535, 100},
        {28, 65535, 100},
        // A value outside its kind's range still lands on the control.
        {5, 200, 0},
        {3, 63, 100},
    };
    // Positions run from 0 to 100. Kind 15 raw 1200 is 80 whether or not the top bits are set, and
    // a raw value outside the kind's range is clamped onto the control.
    for (const auto& c : cases)
        EXPECT_EQ(value_position(c.kind, c.raw), c.position) << c.kind << " " << c.raw;
}

TEST(ValueKind, RawFromPositionOnTableKinds) {
    // The position is a fraction clamped to the range 0 to 1, so 2.0 acts as 1.0 and -1.0 acts as
    // 0.0. Kinds 0 and 7 give 0 here.
    EXPECT_EQ(value_from_position(15, 0.0), 0);
    EXPECT_EQ(value_from_position(15, 1.0), 1300);
    EXPECT_EQ(value_from_position(15, 0.8), 1200);
    EXPECT_EQ(value_from_position(15, 2.0), 1300);
    EXPECT_EQ(value_from_position(15, -1.0), 0);
    EXPECT_EQ(value_from_position(22, 0.5), 500);
    EXPECT_EQ(value_from_position(19, 0.0), 0x80C4);
    EXPECT_EQ(value_from_position(0, 0.5), 0);
    EXPECT_EQ(value_from_position(7, 0.5), 0);
}

TEST(ValueKind, UnitsAndBack) {
    // For kind 8 units are not linear, with 3 giving 8.0 and 9 giving 32.0. Kind 10 gives signed
    // tenths, so 0x807D is -125.
    EXPECT_EQ(value_units(8, 3), 3);
    EXPECT_EQ(value_from_units(8, 3), 8.0);
    EXPECT_EQ(value_from_units(8, 9), 32.0);
    EXPECT_EQ(value_units(10, 0x807D), -125);
    EXPECT_EQ(value_units(2, 99), -1);
    EXPECT_EQ(value_from_units(12, 250), 2.5);
}

} // namespace
