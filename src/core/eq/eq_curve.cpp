#include "core/eq/eq_curve.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The curves take one logarithm and one division per point and element, which
// is most of their cost. They run several grid points at a time in the
// compiler's portable vector types, with a logarithm built from the
// floating-point exponent and a short series instead of a library call per
// point. The same source is compiled for 2 lanes (any processor), and on
// x86-64 also for 4 lanes with AVX2 and 8 lanes with AVX-512, picked once at
// run time. Every lane performs the same IEEE operations in the same order,
// so all widths give identical points; for that, multiplications and
// additions are never fused here (AVX-512 would otherwise use FMA).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#else
#pragma GCC optimize("fp-contract=off")
#endif

#define EQ_INLINE [[gnu::always_inline]] inline
// Every vector function is inlined, so the note that passing wide vectors
// differs with and without AVX concerns no call that exists.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// The vector types of each width (spelled out: the compiler does not accept
// a vector size that depends on a template parameter).
template <int L> struct V;
template <> struct V<2> {
    using D = double __attribute__((vector_size(16)));
    using U = std::uint64_t __attribute__((vector_size(16)));
    using I16 = CentiDb __attribute__((vector_size(4)));
};
template <> struct V<4> {
    using D = double __attribute__((vector_size(32)));
    using U = std::uint64_t __attribute__((vector_size(32)));
    using I16 = CentiDb __attribute__((vector_size(8)));
};
template <> struct V<8> {
    using D = double __attribute__((vector_size(64)));
    using U = std::uint64_t __attribute__((vector_size(64)));
    using I16 = CentiDb __attribute__((vector_size(16)));
};

constexpr double LN_2 = 0.6931471805599453;
constexpr double SQRT_2 = 1.4142135623730951;
// 100 x 10 / ln 10: turns ln of a power ratio into hundredths of a decibel.
constexpr double CENTI_DB_PER_LN_POWER = 1000 / 2.302585092994046;
// Adding and removing 1.5 x 2^52 rounds a double below 2^51 to an integer.
constexpr double ROUNDER = 0x1.8p52;

template <class D> EQ_INLINE D splat(double x) {
    return D{} + x;
}

template <class D, class U> EQ_INLINE D select(const U& mask, const D& yes, const D& no) {
    return (D)(((U)yes & mask) | ((U)no & ~mask));
}

// x = m 2^e with m in [1, 2); e is returned as a double. Meant for positive
// finite x; zero comes out as 2^-1023, far below the floor.
template <int L>
EQ_INLINE void split(const typename V<L>::D& x, typename V<L>::D& m, typename V<L>::D& e) {
    using D = typename V<L>::D;
    using U = typename V<L>::U;
    const U bits = (U)x;
    e = (D)((bits >> 52) | (U)splat<D>(0x1.0p52)) - (0x1.0p52 + 1023);
    m = (D)((bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull);
}

// ln(num / den) with a single division: both are split into mantissa and
// exponent, the mantissa ratio r is brought into [sqrt 1/2, sqrt 2] by exact
// doublings, and ln r = 2 atanh s with s = (r - 1)/(r + 1), |s| <= 0.172; the
// series to s^15 leaves an error below 2e-14.
template <int L>
EQ_INLINE typename V<L>::D ln_ratio(const typename V<L>::D& num, const typename V<L>::D& den) {
    using D = typename V<L>::D;
    using U = typename V<L>::U;
    D mn, en, md, ed;
    split<L>(num, mn, en);
    split<L>(den, md, ed);
    D e = en - ed;
    const U up = (U)(mn > SQRT_2 * md);
    md = select(up, md + md, md);
    e = select(up, e + 1, e);
    const U down = (U)(SQRT_2 * mn < md);
    mn = select(down, mn + mn, mn);
    e = select(down, e - 1, e);
    const D s = (mn - md) / (mn + md);
    const D z = s * s;
    const D series =
        1 +
        z * (1.0 / 3 +
             z * (1.0 / 5 + z * (1.0 / 7 + z * (1.0 / 9 + z * (1.0 / 11 +
                                                               z * (1.0 / 13 + z * (1.0 / 15)))))));
    return e * LN_2 + 2 * s * series;
}

// Hundredths of a decibel of num / den: whole numbers, rounded half away from
// zero and limited; a lane that is not a number gives 0.
template <int L>
EQ_INLINE typename V<L>::D centi_db(const typename V<L>::D& num, const typename V<L>::D& den) {
    using D = typename V<L>::D;
    using U = typename V<L>::U;
    D x = CENTI_DB_PER_LN_POWER * ln_ratio<L>(num, den);
    const U nan = (U)(num != num) | (U)(den != den);
    x = select(nan, splat<D>(0), x);
    x = select((U)(x < CENTI_DB_FLOOR), splat<D>(CENTI_DB_FLOOR), x);
    x = select((U)(x > CENTI_DB_CEILING), splat<D>(CENTI_DB_CEILING), x);
    // Nearest, halves to even; the halves that went towards zero then move
    // away from it.
    const D r = (x + ROUNDER) - ROUNDER;
    const D d = x - r; // exact
    return r + select((U)(d == 0.5) & (U)(x > 0), splat<D>(1), splat<D>(0)) -
           select((U)(d == -0.5) & (U)(x < 0), splat<D>(1), splat<D>(0));
}

// Multiplies num by |N|^2 and den by |D|^2 of one section.
template <int L>
EQ_INLINE void accumulate(const Biquad& q, const typename V<L>::D& s, const typename V<L>::D& c,
                          typename V<L>::D& num, typename V<L>::D& den) {
    using D = typename V<L>::D;
    const D c2 = c * c - s * s; // cos 2w
    const D s2 = 2 * s * c;     // sin 2w
    const D nr = q.b0 * c2 + q.b1 * c + q.b2;
    const D ni = q.b0 * s2 + q.b1 * s;
    const D dr = c2 + q.a1 * c + q.a2;
    const D di = s2 + q.a1 * s;
    num *= nr * nr + ni * ni;
    den *= dr * dr + di * di;
}

template <int L>
EQ_INLINE void curve(const Biquad* sections, int count, const EqGrid& grid,
                     std::span<CentiDb> out) {
    using D = typename V<L>::D;
    using I16 = typename V<L>::I16;
    const std::size_t n = out.size();
    const std::size_t whole = std::min(n, grid.freq.size()) / L * L;
    for (std::size_t j = 0; j < n; j += L) {
        D s, c;
        if (j < whole) {
            std::memcpy(&s, grid.sin.data() + j, sizeof s);
            std::memcpy(&c, grid.cos.data() + j, sizeof c);
        } else {
            // The last few points, and any past the grid's end.
            for (int k = 0; k < L; ++k) {
                const EqGridPoint p = eq_grid_point(grid, static_cast<int>(j) + k);
                s[k] = p.sin;
                c[k] = p.cos;
            }
        }
        D num = splat<D>(1), den = splat<D>(1);
        for (int i = 0; i < count; ++i)
            accumulate<L>(sections[i], s, c, num, den);
        const I16 v = __builtin_convertvector(centi_db<L>(num, den), I16);
        if (j + L <= n)
            std::memcpy(out.data() + j, &v, sizeof v);
        else
            for (std::size_t k = 0; j + k < n; ++k)
                out[j + k] = v[k];
    }
}

using CurveFn = void (*)(const Biquad*, int, const EqGrid&, std::span<CentiDb>);

void curve_2(const Biquad* q, int count, const EqGrid& grid, std::span<CentiDb> out) {
    curve<2>(q, count, grid, out);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void curve_4(const Biquad* q, int count, const EqGrid& grid,
                                     std::span<CentiDb> out) {
    curve<4>(q, count, grid, out);
}

[[gnu::target("avx512f")]] void curve_8(const Biquad* q, int count, const EqGrid& grid,
                                        std::span<CentiDb> out) {
    curve<8>(q, count, grid, out);
}
#endif

CurveFn curve_of_width(int lanes) {
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (lanes == 8 && __builtin_cpu_supports("avx512f")) return curve_8;
    if (lanes == 4 && __builtin_cpu_supports("avx2")) return curve_4;
#endif
    return lanes == 2 ? curve_2 : nullptr;
}

CurveFn widest_curve() {
    for (int lanes : {8, 4, 2})
        if (CurveFn fn = curve_of_width(lanes)) return fn;
    return curve_2;
}

} // namespace

void eq_curve_sections(const Biquad* sections, int count, const EqGrid& grid,
                       std::span<CentiDb> out) {
    static const CurveFn fn = widest_curve();
    if (grid.freq.empty())
        std::fill(out.begin(), out.end(), CentiDb{0});
    else
        fn(sections, count, grid, out);
}

bool eq_curve_sections_lanes(int lanes, const Biquad* sections, int count, const EqGrid& grid,
                             std::span<CentiDb> out) {
    const CurveFn fn = curve_of_width(lanes);
    if (!fn) return false;
    if (grid.freq.empty())
        std::fill(out.begin(), out.end(), CentiDb{0});
    else
        fn(sections, count, grid, out);
    return true;
}

CentiDb centi_db_from_ratio(double num_power, double den_power) {
    using D = V<2>::D;
    return static_cast<CentiDb>(centi_db<2>(splat<D>(num_power), splat<D>(den_power))[0]);
}

void eq_curve_add(std::span<const CentiDb> curve, std::span<std::int32_t> total) {
    const std::size_t n = std::min(curve.size(), total.size());
    for (std::size_t j = 0; j < n; ++j)
        total[j] += curve[j];
}
