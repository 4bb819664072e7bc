/*
 * Computes a parametric band's normalised biquad, peaking or shelving, rounding the intermediate
 * values to single precision as the mixer does, and evaluates that one section over a grid through
 * the shared cascade evaluator.
 */
#include "core/eq/eq_band.h"

#include <algorithm>
#include <cmath>

namespace {

// The mixer rounds these intermediate values to single precision; the curve
// reproduces that so it matches what the device computes.
double single(double x) {
    return static_cast<double>(static_cast<float>(x));
}

// The shelf's slope term is limited to that of Q 2.
constexpr double SHELF_Q_MAX = 2;

// Divides every coefficient by a0, so the evaluator's denominator has a leading 1.
Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

} // namespace

Biquad eq_band_coeffs(double freq_hz, double gain_db, double q, EqBandShape shape) {
    // A is the square root of the linear gain, 10^(dB/40): +6 dB gives about 1.41, and 0 dB gives
    // 1, a flat band.
    const double a = single(std::pow(10.0, single(gain_db / 40)));
    const double w0 = single(freq_hz * EQ_TWO_PI / EQ_SAMPLE_RATE);
    const double sn = single(std::sin(w0));
    const double cs = single(std::cos(w0));

    // Any shape code other than the two shelves is treated as a peaking band.
    if (shape != EQ_SHAPE_HIGH_SHELF && shape != EQ_SHAPE_LOW_SHELF) {
        const double alpha = sn / (2 * q);
        return normalised(1 + alpha * a, -2 * cs, 1 - alpha * a, 1 + alpha / a, -2 * cs,
                          1 - alpha / a);
    }

    const double root_a = single(std::sqrt(a));
    // Above Q 2 the slope term stays at root A / 2, the value Q 2 would give.
    const double s = (q <= SHELF_Q_MAX ? root_a / q : root_a * 0.5) * sn;
    const double ap = a + 1, am = a - 1;
    if (shape == EQ_SHAPE_HIGH_SHELF)
        return normalised(a * (ap + am * cs + s), -2 * a * (am + ap * cs), a * (ap + am * cs - s),
                          ap - am * cs + s, 2 * (am - ap * cs), ap - am * cs - s);
    return normalised(a * (ap - am * cs + s), 2 * a * (am - ap * cs), a * (ap - am * cs - s),
                      ap + am * cs + s, -2 * (am + ap * cs), ap + am * cs - s);
}

bool eq_curve_band(const EqBand& band, const EqGrid& grid, std::span<CentiDb> out) {
    // With no grid points the output is zeroed before any coefficients are computed.
    if (grid.freq.empty()) {
        std::fill(out.begin(), out.end(), CentiDb{0});
        return false;
    }
    const Biquad q = eq_band_coeffs(band.freq, band.gain, band.q, band.shape);
    eq_curve_sections(&q, 1, grid, out);
    return true;
}
