/*
 * Checks the curves of the high-pass and low-pass rows. eq_curve_pass turns a filter code and
 * corner frequency into biquad sections through pass_filter_sections, draws them over the grid,
 * and returns a PassCurve: a drawn filter, a flat code, an off position or an unknown code.
 * pass_filter_is_off decides off positions from the row and frequency alone, so it takes
 * precedence over the code. pass_code_of builds a code from row, characteristic and slope.
 */
#include "core/eq/eq_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

bool all_zero(const std::vector<CentiDb>& c) {
    return std::all_of(c.begin(), c.end(), [](CentiDb v) { return v == 0; });
}

class EqPassCurve : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(eq_grid_build(grid, 300)); }
    // Starts from garbage so that a point left unwritten shows.
    std::vector<CentiDb> curve_of(PassRow kind, int code, double freq, PassCurve expect) {
        std::vector<CentiDb> out(300, 12345);
        EXPECT_EQ(eq_curve_pass(kind, code, freq, grid, out), expect)
            << "kind " << kind << " code " << code << " at " << freq;
        return out;
    }
    EqGrid grid;
};

TEST_F(EqPassCurve, OffPositionsAreFlatWhateverTheCode) {
    const struct {
        PassRow kind;
        double freq;
        bool off;
    } cases[] = {
        {PASS_ROW_LOW, 20001, true},   {PASS_ROW_LOW, 20600, true},  {PASS_ROW_LOW, 20000, false},
        {PASS_ROW_HIGH, 19.6f, true},  {PASS_ROW_HIGH, 0, true},     {PASS_ROW_HIGH, 19.7f, false},
        {PASS_ROW_HIGH, 20001, false}, {PASS_ROW_LOW, 19.6f, false},
    };
    for (const auto& c : cases) {
        // Per the cases, low-pass is off at 20001 and 20600 Hz but drawn at 20000, and high-pass
        // is off at 0 and 19.6 Hz but drawn at 19.7. Each boundary applies only to its own row.
        EXPECT_EQ(pass_filter_is_off(c.kind, c.freq), c.off) << c.kind << " " << c.freq;
        for (int code : {8, 9, 27, 34, 99}) {
            // Only off positions are drawn here: every code, including 99, must return
            // PASS_CURVE_OFF with a flat curve.
            if (!c.off) continue;
            EXPECT_TRUE(all_zero(curve_of(c.kind, code, c.freq, PASS_CURVE_OFF)));
        }
    }
    // Just inside the off positions the filter is drawn.
    EXPECT_FALSE(all_zero(curve_of(PASS_ROW_LOW, 9, 20000, PASS_CURVE_FILTER)));
    EXPECT_FALSE(all_zero(curve_of(PASS_ROW_HIGH, 8, 19.7f, PASS_CURVE_FILTER)));
}

TEST_F(EqPassCurve, CornerAttenuationAtExactlyTheCorner) {
    EqGrid corner;
    const double at[] = {1000};
    // A one-point grid at exactly 1000 Hz reads the attenuation right at the corner.
    ASSERT_TRUE(eq_grid_build_at(corner, at));
    const struct {
        int code;
        CentiDb at_corner;
    } cases[] = {
        {8, -301},  {9, -301},  // Butterworth: half power
        {12, -602}, {13, -602}, // Linkwitz-Riley: two first-order halves
        {24, -602}, {40, -301}, {41, -301}, {26, -301}, {27, -301},
    };
    for (const auto& c : cases) {
        CentiDb v = 0;
        // Odd codes are driven through the low-pass row and even codes through the high-pass row.
        eq_curve_pass(c.code & 1 ? PASS_ROW_LOW : PASS_ROW_HIGH, c.code, 1000, corner, {&v, 1});
        // -301 is 10*log10(1/2) in hundredths, that is half power; -602 is a quarter.
        EXPECT_EQ(v, c.at_corner) << c.code;
    }
}

TEST_F(EqPassCurve, SixDecibelCodesShareOneFilterPerDirection) {
    // At 500 Hz, codes 40, 42 and 44 must all draw the same high-pass curve, and 41, 43 and 45 the
    // same low-pass curve.
    const auto hp = curve_of(PASS_ROW_HIGH, 40, 500, PASS_CURVE_FILTER);
    const auto lp = curve_of(PASS_ROW_LOW, 41, 500, PASS_CURVE_FILTER);
    EXPECT_EQ(curve_of(PASS_ROW_HIGH, 42, 500, PASS_CURVE_FILTER), hp);
    EXPECT_EQ(curve_of(PASS_ROW_HIGH, 44, 500, PASS_CURVE_FILTER), hp);
    EXPECT_EQ(curve_of(PASS_ROW_LOW, 43, 500, PASS_CURVE_FILTER), lp);
    EXPECT_EQ(curve_of(PASS_ROW_LOW, 45, 500, PASS_CURVE_FILTER), lp);
    EXPECT_NE(hp, lp);
}

TEST_F(EqPassCurve, SlopeGrowsWithTheOrderOfEveryTableCode) {
    // One octave below a high-pass corner (or above a low-pass one) the
    // attenuation grows with the slope, for every characteristic.
    EqGrid octave;
    // Points at 500 and 4000 Hz. A high-pass corner at 1000 Hz is read one octave below, at point
    // 0. A low-pass corner at 2000 Hz is read one octave above, at point 1.
    const double at[] = {500, 4000};
    ASSERT_TRUE(eq_grid_build_at(octave, at));
    for (int row : {PASS_ROW_HIGH, PASS_ROW_LOW})
        for (int ch = 0; ch < PASS_CHARACTERISTIC_COUNT; ++ch) {
            const PassRow kind = static_cast<PassRow>(row);
            // Starting at 1 means slope 0 may read at most 0; each further slope must then
            // attenuate strictly more than the one before.
            int previous = 1;
            for (int slope : {0, 1, 2, 3, 4, 5, 6}) {
                const int code = pass_code_of(kind, ch, slope);
                CentiDb v[2];
                eq_curve_pass(kind, code, row == PASS_ROW_HIGH ? 1000 : 2000, octave, v);
                const CentiDb at = v[row == PASS_ROW_HIGH ? 0 : 1];
                EXPECT_LT(at, previous) << "code " << code;
                previous = at;
            }
        }
}

TEST_F(EqPassCurve, FlatCodesAndCodesWithoutAFilter) {
    Biquad s[PASS_SECTIONS_MAX];
    for (int code = 64; code <= 69; ++code) {
        // Codes 64 to 69 yield zero sections and a flat curve reported as PASS_CURVE_FLAT.
        EXPECT_EQ(pass_filter_sections(code, 1000, s), 0) << code;
        EXPECT_TRUE(all_zero(curve_of(PASS_ROW_HIGH, code, 1000, PASS_CURVE_FLAT))) << code;
    }
    // 32..39 and codes outside 8..69 name no filter the curve could show:
    // they draw flat, as no filtering, and say so.
    for (int code : {32, 33, 34, 35, 36, 37, 38, 39, 0, 7, 70, 255, 65535, -1}) {
        // A return of -1 marks a code with no filter. For those codes eq_curve_pass draws flat and
        // returns PASS_CURVE_UNKNOWN, which callers can tell apart from a flat code.
        EXPECT_EQ(pass_filter_sections(code, 1000, s), -1) << code;
        EXPECT_TRUE(all_zero(curve_of(PASS_ROW_LOW, code, 1000, PASS_CURVE_UNKNOWN))) << code;
    }
}

TEST_F(EqPassCurve, EmptyGridLeavesNoGarbage) {
    EqGrid empty;
    CentiDb out[3] = {7, 7, 7};
    // With no grid points the return still names the filter, yet all three outputs are zeroed.
    EXPECT_EQ(eq_curve_pass(PASS_ROW_HIGH, 8, 1000, empty, out), PASS_CURVE_FILTER);
    EXPECT_TRUE(std::all_of(std::begin(out), std::end(out), [](CentiDb v) { return v == 0; }));
}

} // namespace
