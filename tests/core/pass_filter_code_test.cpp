/*
 * Checks the pass-filter code table against fixed cases. pass_code_decode turns a code into a row,
 * a characteristic and a slope index, and reports whether the code exists. The two name functions
 * turn those indexes into labels, and pass_code_step moves a code to the next one when a filter or
 * slope button is pressed.
 */
#include "core/eq/pass_filter_code.h"

#include <gtest/gtest.h>

namespace {

TEST(PassFilterCode, DecodesBothRowsAndNamesThem) {
    const struct {
        int code;
        bool found;
        PassRow row;
        int characteristic, slope;
        const char* name;
        const char* slope_name;
    } cases[] = {
        {8, true, PASS_ROW_HIGH, 0, 0, "BUTTER\nWORTH", "12dB"},
        {9, true, PASS_ROW_LOW, 0, 0, "BUTTER\nWORTH", "12dB"},
        {22, true, PASS_ROW_HIGH, 1, 2, "BESSEL", "24dB"},
        {31, true, PASS_ROW_LOW, 2, 6, "LINKWITZ\n-RILEY", "48dB"},
        {46, true, PASS_ROW_HIGH, 0, 3, "BUTTER\nWORTH", "30dB"},
        {63, true, PASS_ROW_LOW, 2, 5, "LINKWITZ\n-RILEY", "42dB"},
        {40, false, PASS_ROW_HIGH, 0, 0, "", ""},
        {64, false, PASS_ROW_HIGH, 0, 0, "", ""},
        {7, false, PASS_ROW_HIGH, 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        PassCode pc{};
        ASSERT_EQ(pass_code_decode(c.code, &pc), c.found) << c.code;
        // A code that does not decode leaves pc unread, so the row and name checks run only for
        // found cases; 40 lies between the valid codes 31 and 46 and still fails.
        if (!c.found) continue;
        EXPECT_EQ(pc.row, c.row) << c.code;
        EXPECT_EQ(pc.characteristic, c.characteristic) << c.code;
        EXPECT_EQ(pc.slope, c.slope) << c.code;
        EXPECT_STREQ(pass_characteristic_name(pc.characteristic), c.name);
        EXPECT_STREQ(pass_slope_name(pc.slope), c.slope_name);
    }
    // Indexes outside either table, above or below, give an empty label rather than failing.
    EXPECT_STREQ(pass_characteristic_name(3), "");
    EXPECT_STREQ(pass_slope_name(-1), "");
}

TEST(PassFilterCode, FilterAndSlopeButtonsStep) {
    const struct {
        PassRow row;
        int from;
        bool slope;
        int direction, to;
    } cases[] = {
        {PASS_ROW_HIGH, 20, true, 1, 8},   {PASS_ROW_HIGH, 8, true, -1, 20},
        {PASS_ROW_HIGH, 8, true, 1, 20},   {PASS_ROW_HIGH, 20, true, -1, 8},
        {PASS_ROW_HIGH, 26, true, 1, 8},   {PASS_ROW_HIGH, 26, true, -1, 20},
        {PASS_ROW_HIGH, 14, true, 1, 20},  {PASS_ROW_HIGH, 14, true, 0, 8},
        {PASS_ROW_HIGH, 12, false, 1, 8},  {PASS_ROW_HIGH, 8, false, -1, 12},
        {PASS_ROW_HIGH, 22, false, 1, 24}, {PASS_ROW_LOW, 23, false, -1, 21},
        {PASS_ROW_LOW, 29, true, 1, 11},   {PASS_ROW_HIGH, 9, false, 1, 8},
        {PASS_ROW_LOW, 8, true, 1, 9},     {PASS_ROW_HIGH, 99, false, 1, 8},
    };
    // Stepping wraps, so +1 on the slope from 20 gives 8 and −1 from 8 gives 20. In these cases a
    // code that is not on the given row falls back to that row's first code: 99, or the low-row 9
    // on the high row, gives 8, and 8 on the low row gives 9.
    for (const auto& c : cases)
        EXPECT_EQ(pass_code_step(c.row, c.from, c.slope, c.direction), c.to)
            << c.from << (c.slope ? " slope " : " filter ") << c.direction;
}

} // namespace
