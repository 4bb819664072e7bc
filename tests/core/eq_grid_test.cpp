/*
 * Checks the frequency grid and the arithmetic shared by the band and pass curves. eq_grid_build
 * spaces n points evenly in log frequency from 14 Hz toward 24 kHz and caches the sin and cos of
 * each point's angular frequency, while eq_grid_build_at takes explicit frequencies.
 * centi_db_from_ratio turns a power ratio into a rounded, clamped CentiDb, and eq_curve_add
 * accumulates curves into 32-bit totals.
 */
#include "core/eq/eq_curve.h"
#include "core/eq/eq_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(EqGrid, SpansFourteenHertzToOneStepShortOf24k) {
    for (int n : {1, 2, 300, 1000}) {
        EqGrid g;
        ASSERT_TRUE(eq_grid_build(g, n)) << n;
        ASSERT_EQ(eq_grid_size(g), n);
        EXPECT_NEAR(eq_grid_point(g, 0).freq, 14.0, 1e-12);
        // The step is log(24000/14)/n, so the last point lies one step below 24 kHz. For n = 1 the
        // only point is 14 Hz and that single step spans the whole range.
        const double step = std::log(24000.0 / 14.0) / n;
        EXPECT_NEAR(std::log(eq_grid_point(g, n - 1).freq) + step, std::log(24000.0), 1e-12) << n;
        for (int j = 1; j < n; ++j) {
            const EqGridPoint p = eq_grid_point(g, j);
            EXPECT_NEAR(std::log(p.freq / eq_grid_point(g, j - 1).freq), step, 1e-12);
            const double w = p.freq * EQ_TWO_PI / EQ_SAMPLE_RATE;
            // Exact equality: the grid must cache sin and cos of this same expression for w, so
            // any other order of operations would fail.
            EXPECT_EQ(p.sin, std::sin(w));
            EXPECT_EQ(p.cos, std::cos(w));
        }
    }
}

TEST(EqGrid, RejectsBadSizesAndReadsPastTheEndAsTheLastPoint) {
    EqGrid g;
    const double freqs[] = {100, 200, 300};
    ASSERT_TRUE(eq_grid_build_at(g, freqs));
    EXPECT_EQ(eq_grid_point(g, 2).freq, 300);
    // Indices past the end, even 5000, read as the last point instead of failing.
    EXPECT_EQ(eq_grid_point(g, 3).freq, 300);
    EXPECT_EQ(eq_grid_point(g, 5000).sin, eq_grid_point(g, 2).sin);
    for (int bad : {0, -1, EQ_GRID_MAX + 1}) {
        EXPECT_FALSE(eq_grid_build(g, bad)) << bad;
        // A rejected build leaves the grid empty, although it held three points before.
        EXPECT_EQ(eq_grid_size(g), 0);
    }
    EXPECT_FALSE(eq_grid_build_at(g, std::span<const double>()));
    // EQ_GRID_MAX itself is accepted; only one above it is rejected.
    EXPECT_TRUE(eq_grid_build(g, EQ_GRID_MAX));
}

TEST(EqCurve, PowerRatiosBecomeRoundedClampedCentiDb) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const struct {
        double num, den;
        CentiDb expected;
    } cases[] = {
        {1, 1, 0},
        {3e-7, 3e-7, 0},
        {std::pow(10.0, 1.2), 1, 1200},  // +12 dB
        {1, std::pow(10.0, 1.2), -1200}, // -12 dB
        {1e-300, 1e-300 * std::pow(10.0, 0.30103), -301},
        {std::pow(10.0, 0.0004999), 1, 0},  // +0.004999 dB rounds to 0
        {std::pow(10.0, 0.0005001), 1, 1},  // +0.005001 dB rounds up
        {1, std::pow(10.0, 0.0005001), -1}, // and away from zero below
        {std::pow(10.0, 0.123449), 1, 123}, // mantissa ratios on both sides
        {1.9, 1.05, 258},                   // of the sqrt 2 fold
        {1.05, 1.9, -258},
        {std::pow(10.0, 32.7664), 1, 32766},
        {std::pow(10.0, -32.7664), 1, -32766},
        {1, 1e40, CENTI_DB_FLOOR},
        {0, 1, CENTI_DB_FLOOR},      // a zero of the filter
        {1e-310, 1, CENTI_DB_FLOOR}, // subnormal
        {1, 0, CENTI_DB_CEILING},    // a pole on the grid
        {inf, 1, CENTI_DB_CEILING},
        {0, 0, 0}, // degenerate: flat
        {nan, 1, 0},
        {1, nan, 0},
    };
    // The cases pin rounding half away from zero at ±0.005 dB. They also pin the clamp to
    // CENTI_DB_FLOOR for zero, tiny or subnormal ratios, the clamp to CENTI_DB_CEILING for a zero
    // denominator or infinity, and 0 for 0/0 or NaN.
    for (const auto& c : cases)
        EXPECT_EQ(centi_db_from_ratio(c.num, c.den), c.expected) << c.num << " / " << c.den;
    // Every ratio across the range, against the library logarithm.
    // Points within 1e-6 of a half may round either way and are skipped.
    for (double db = -327.0; db <= 327.0; db += 0.0173) {
        // db counts power decibels, so num = 10^(db/10) and the expected value is 1000*log10(num).
        // For example, db 12 gives num ≈ 15.85 and x = 1200.
        const double num = std::pow(10.0, db / 10);
        const double x = 1000 * std::log10(num);
        // Taking fabs of x - trunc(x) gives the fraction for negative x too, so -12.5 yields 0.5
        // and is skipped.
        if (std::fabs(std::fabs(x - std::trunc(x)) - 0.5) < 1e-6) continue;
        ASSERT_EQ(centi_db_from_ratio(num, 1), std::round(x)) << db;
        // The inverted ratio must give exactly the negated value, so rounding is symmetric about
        // zero.
        ASSERT_EQ(centi_db_from_ratio(1, num), -std::round(x)) << db;
    }
}

TEST(EqCurve, AddSumsIntoThirtyTwoBitsOverTheCommonLength) {
    const CentiDb a[] = {CENTI_DB_FLOOR, 100, -5};
    std::int32_t total[] = {CENTI_DB_FLOOR, 1, 2, 3};
    // Only the common length is summed. The first call adds all three entries of a, and the second
    // adds just two. So total[0] gets three floors (3 * CENTI_DB_FLOOR, which 16 bits could not
    // hold), total[1] = 1 + 100 + 100 = 201, total[2] = 2 - 5 = -3, and total[3] stays 3.
    eq_curve_add(a, total);
    eq_curve_add(std::span<const CentiDb>(a, 2), std::span<std::int32_t>(total, 2));
    EXPECT_EQ(total[0], 3 * CENTI_DB_FLOOR);
    EXPECT_EQ(total[1], 201);
    EXPECT_EQ(total[2], -3);
    EXPECT_EQ(total[3], 3);
}

} // namespace
