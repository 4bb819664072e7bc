/*
 * Checks the curve that eq_curve_band draws for a single band over a 300-point EqGrid, in CentiDb
 * (hundredths of a decibel, so 12 dB reads 1200). The tests cover zero gain, where every shape is
 * flat, the peak of a peaking band, the sides of the shelves, the clamp on shelf quality, the
 * padding of points past the grid, and degenerate input. SetUp builds the grid, and each test
 * reads curves through curve_of.
 */
#include "core/eq/eq_band.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

class EqBandCurve : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(eq_grid_build(grid, 300)); }
    // Prefills every point with 12345, so a point that eq_curve_band leaves unwritten fails the
    // value checks. An n above the grid size exercises the padding of extra points.
    std::vector<CentiDb> curve_of(const EqBand& b, std::size_t n = 300) {
        std::vector<CentiDb> out(n, 12345);
        EXPECT_TRUE(eq_curve_band(b, grid, out));
        return out;
    }
    // Picks the grid index closest to freq on a log scale by comparing |log(point/freq)|. Because
    // the comparison is strict, a tie keeps the lower index.
    int nearest_point(double freq) const {
        int best = 0;
        for (int j = 1; j < eq_grid_size(grid); ++j)
            if (std::fabs(std::log(eq_grid_point(grid, j).freq / freq)) <
                std::fabs(std::log(eq_grid_point(grid, best).freq / freq)))
                best = j;
        return best;
    }
    EqGrid grid;
};

TEST_F(EqBandCurve, ZeroGainIsFlatForEveryShape) {
    // The raw value 9 is passed next to the named shapes, so zero gain must stay flat even for a
    // shape value the enum does not name.
    for (EqBandShape shape : {EQ_SHAPE_PEAKING, EQ_SHAPE_HIGH_SHELF, EQ_SHAPE_LOW_SHELF, 9})
        for (double q : {0.6, 1.0, 28.076})
            for (double f : {19.7, 1000.0, 20000.0}) {
                const auto c = curve_of({f, 0, q, shape});
                EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](CentiDb v) { return v == 0; }))
                    << f << " Hz Q " << q << " shape " << shape;
            }
}

TEST_F(EqBandCurve, PeakingBandPeaksAtItsFrequencyAndFadesAway) {
    const auto c = curve_of({1000, 12, 1, EQ_SHAPE_PEAKING});
    const int at = nearest_point(1000);
    EXPECT_NEAR(c[static_cast<std::size_t>(at)], 1200, 5);
    EXPECT_EQ(*std::max_element(c.begin(), c.end()), c[static_cast<std::size_t>(at)]);
    // The low end is held tighter than the high end. 1000 Hz sits about 6.2 octaves above the 14
    // Hz start of the grid (1000/14 ≈ 71) but only about 4.6 octaves below 24 kHz (24000/1000 =
    // 24), so more of the bell reaches the last point.
    EXPECT_LT(std::abs(c.front()), 5);
    EXPECT_LT(std::abs(c.back()), 20);
    const auto cut = curve_of({1000, -12, 1, EQ_SHAPE_PEAKING});
    EXPECT_NEAR(cut[static_cast<std::size_t>(at)], -1200, 5);
}

TEST_F(EqBandCurve, ShelvesReachTheirGainOnTheirSide) {
    const struct {
        EqBandShape shape;
        std::size_t full, zero; // grid points where the gain is whole and gone
    } cases[] = {{EQ_SHAPE_HIGH_SHELF, 299, 0}, {EQ_SHAPE_LOW_SHELF, 0, 299}};
    for (const auto& s : cases) {
        const auto c = curve_of({1000, 9, 0.7, s.shape});
        EXPECT_NEAR(c[s.full], 900, 3) << s.shape;
        EXPECT_NEAR(c[s.zero], 0, 3) << s.shape;
    }
}

TEST_F(EqBandCurve, ShelfQualityIsLimitedToTwo) {
    for (EqBandShape shape : {EQ_SHAPE_HIGH_SHELF, EQ_SHAPE_LOW_SHELF}) {
        const auto q2 = curve_of({2000, 7.5, 2, shape});
        // Q 4 and Q 28 must give exactly the Q 2 curve while Q 1.9 must differ, so the clamp sits
        // at 2 and not below it.
        EXPECT_EQ(curve_of({2000, 7.5, 4, shape}), q2) << shape;
        EXPECT_EQ(curve_of({2000, 7.5, 28, shape}), q2) << shape;
        EXPECT_NE(curve_of({2000, 7.5, 1.9, shape}), q2) << shape;
    }
    // The peaking band has no such limit.
    EXPECT_NE(curve_of({2000, 7.5, 4, 0}), curve_of({2000, 7.5, 2, 0}));
}

// 305 points on a 300-point grid: indices 300 to 304 must each copy point 299.
TEST_F(EqBandCurve, ExtraPointsRepeatTheLastGridPoint) {
    const auto c = curve_of({15000, 6, 2, EQ_SHAPE_PEAKING}, 305);
    for (std::size_t j = 300; j < 305; ++j)
        EXPECT_EQ(c[j], c[299]);
}

TEST_F(EqBandCurve, DegenerateInputsGiveAFlatCurveNotGarbage) {
    // A Q of zero, a NaN frequency and a NaN gain must each give all zeros rather than NaN-derived
    // values.
    const EqBand cases[] = {
        {1000, 6, 0, EQ_SHAPE_PEAKING},
        {std::nan(""), 6, 1, EQ_SHAPE_HIGH_SHELF},
        {1000, std::nan(""), 1, EQ_SHAPE_PEAKING},
    };
    for (const EqBand& b : cases) {
        const auto c = curve_of(b);
        EXPECT_TRUE(std::all_of(c.begin(), c.end(), [](CentiDb v) { return v == 0; }))
            << b.freq << " Hz " << b.gain << " dB Q " << b.q;
    }
    EqGrid empty;
    CentiDb out[4] = {7, 7, 7, 7};
    // A default EqGrid holds no points. The call reports false yet still zeroes every output,
    // overwriting the 7s.
    EXPECT_FALSE(eq_curve_band({1000, 6, 1, 0}, empty, out));
    EXPECT_TRUE(std::all_of(std::begin(out), std::end(out), [](CentiDb v) { return v == 0; }));
}

} // namespace
