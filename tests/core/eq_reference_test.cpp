// Our equaliser curves against tables computed independently with numpy and
// scipy.signal (scripts/eq_reference.py): every band shape, every filter code
// with a cascade in both directions, the 6 dB and flat codes and the off
// positions, on the 300-point grid of the compact graph.
#include "core/eq/eq_band.h"
#include "core/eq/eq_grid.h"
#include "core/eq/eq_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

#include "data/eq_reference.inc"

// Coefficients agree to rounding noise: the reference reproduces the same
// single-precision steps, so a missed rounding or a wrong quality factor
// shows here even where it moves the curve by less than 0.01 dB.
constexpr double COEFF_TOLERANCE = 1e-12;

struct CurveCheck {
    int worst = 0; // largest |ours - reference| in CentiDb
    int first_bad = -1;
};

CurveCheck compare_curve(const CentiDb* ours, const short* ref) {
    CurveCheck c;
    for (int j = 0; j < EQ_REF_POINTS; ++j) {
        const int d = std::abs(ours[j] - ref[j]);
        if (d > c.worst) c.worst = d;
        if (d > 1 && c.first_bad < 0) c.first_bad = j;
    }
    return c;
}

void expect_coeffs(const Biquad& b, double b0, double b1, double b2, double a1, double a2,
                   const char* what, int row) {
    const double ours[] = {b.b0, b.b1, b.b2, b.a1, b.a2};
    const double ref[] = {b0, b1, b2, a1, a2};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(ours[i], ref[i], COEFF_TOLERANCE * (1 + std::fabs(ref[i])))
            << what << " row " << row << " coefficient " << i;
}

class EqReference : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(eq_grid_build(grid, EQ_REF_POINTS)); }
    EqGrid grid;
    CentiDb curve[EQ_REF_POINTS];
};

TEST_F(EqReference, GridHasTheReferenceFrequencies) {
    for (int j = 0; j < EQ_REF_POINTS; ++j) {
        const EqGridPoint p = eq_grid_point(grid, j);
        EXPECT_NEAR(p.freq, EQ_REF_GRID_FREQ[j], 1e-12 * EQ_REF_GRID_FREQ[j]) << j;
        const double w = EQ_REF_GRID_FREQ[j] * EQ_TWO_PI / EQ_SAMPLE_RATE;
        EXPECT_NEAR(p.sin, std::sin(w), 1e-14) << j;
        EXPECT_NEAR(p.cos, std::cos(w), 1e-14) << j;
    }
}

TEST_F(EqReference, BandsMatchCookbookFiltersEvaluatedByScipy) {
    int worst = 0, row = 0;
    for (const EqRefBand& r : EQ_REF_BANDS) {
        expect_coeffs(eq_band_coeffs(r.freq, r.gain, r.q, r.shape), r.b0, r.b1, r.b2, r.a1, r.a2,
                      "band", row);
        ASSERT_TRUE(eq_curve_band({r.freq, r.gain, r.q, r.shape}, grid, curve));
        const CurveCheck c = compare_curve(curve, r.curve);
        EXPECT_LE(c.worst, 1) << "band row " << row << " (" << r.freq << " Hz, " << r.gain
                              << " dB, Q " << r.q << ", shape " << r.shape << ") first at point "
                              << c.first_bad;
        if (c.worst > worst) worst = c.worst;
        ++row;
    }
    EXPECT_GT(row, 150);
    RecordProperty("worst_centi_db", worst);
}

TEST_F(EqReference, PassFiltersMatchSectionCascadesEvaluatedByScipy) {
    int worst = 0, row = 0;
    for (const EqRefPass& r : EQ_REF_PASSES) {
        Biquad sections[PASS_SECTIONS_MAX];
        ASSERT_EQ(pass_filter_sections(r.code, r.freq, sections), r.section_count)
            << "code " << r.code;
        for (int i = 0; i < r.section_count; ++i) {
            const EqRefSection& s = r.sections[i];
            expect_coeffs(sections[i], s.b0, s.b1, s.b2, s.a1, s.a2, "pass", row);
        }
        const PassRow kind = r.kind ? PASS_ROW_LOW : PASS_ROW_HIGH;
        eq_curve_pass(kind, r.code, r.freq, grid, curve);
        const CurveCheck c = compare_curve(curve, r.curve);
        EXPECT_LE(c.worst, 1) << "pass row " << row << " (kind " << r.kind << ", code " << r.code
                              << ", " << r.freq << " Hz) first at point " << c.first_bad;
        if (c.worst > worst) worst = c.worst;
        ++row;
    }
    EXPECT_GT(row, 200);
    RecordProperty("worst_centi_db", worst);
}

// The curves run in vectors of 2, 4 or 8 points; every width this processor
// has must give the same points, also for lengths that end mid-vector or run
// past the grid (which repeat its last point).
TEST_F(EqReference, EveryVectorWidthGivesTheSamePoints) {
    int widths = 0;
    for (int lanes : {2, 4, 8}) {
        Biquad flat{1, 0, 0, 0, 0};
        if (!eq_curve_sections_lanes(lanes, &flat, 1, grid, curve)) continue;
        ++widths;
        for (std::size_t n : {std::size_t{1}, std::size_t{7}, std::size_t{300}, std::size_t{301},
                              std::size_t{306}}) {
            CentiDb out[306], base[306];
            const auto check = [&](const Biquad* q, int count, const short* ref, int row) {
                std::fill(std::begin(out), std::end(out), CentiDb{12345});
                ASSERT_TRUE(eq_curve_sections_lanes(lanes, q, count, grid, {out, n}));
                ASSERT_TRUE(eq_curve_sections_lanes(2, q, count, grid, {base, n}));
                for (std::size_t j = 0; j < n; ++j) {
                    ASSERT_LE(std::abs(out[j] - ref[std::min<std::size_t>(j, 299)]), 1)
                        << lanes << " lanes, length " << n << ", row " << row << ", point " << j;
                    ASSERT_EQ(out[j], base[j]) << lanes << " lanes, row " << row << ", point " << j;
                }
                for (std::size_t j = n; j < 306; ++j)
                    ASSERT_EQ(out[j], 12345);
            };
            int row = 0;
            for (const EqRefBand& r : EQ_REF_BANDS) {
                const Biquad q = eq_band_coeffs(r.freq, r.gain, r.q, r.shape);
                check(&q, 1, r.curve, row++);
            }
            row = 0;
            for (const EqRefPass& r : EQ_REF_PASSES) {
                Biquad q[PASS_SECTIONS_MAX];
                const int count = pass_filter_sections(r.code, r.freq, q);
                const bool off = pass_filter_is_off(r.kind ? PASS_ROW_LOW : PASS_ROW_HIGH, r.freq);
                if (count > 0 && !off) check(q, count, r.curve, row);
                ++row;
            }
        }
    }
    EXPECT_GE(widths, 1);
    EXPECT_FALSE(eq_curve_sections_lanes(3, nullptr, 0, grid, curve));
    RecordProperty("vector_widths", widths);
}

} // namespace
