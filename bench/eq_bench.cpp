// Cost of one channel's equaliser picture: every band and both pass filters
// evaluated on the grid and summed, as the graph does after a change, and of
// rebuilding the grid when the graph is resized. The argument is the grid
// width in pixels.
#include "core/eq/eq_band.h"
#include "core/eq/eq_pass.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

struct Channel {
    std::vector<EqBand> bands;
    int high_code, low_code;
};

// An input channel as the editors start it, and the heaviest case: a bus with
// seven bands and 48 dB filters (four sections each).
const Channel INPUT{{{50, 3, 1, 0}, {224, -2, 1, 0}, {1000, 6, 2, 0}, {4470, -4, 0.7, 0}}, 8, 9};
const Channel BUS_STEEP{{{50, 3, 1, 2},
                         {120, -2, 1, 0},
                         {300, 6, 4, 0},
                         {1000, -6, 1.4, 0},
                         {2500, 4, 0.8, 0},
                         {6000, -3, 3, 0},
                         {12000, 5, 0.7, 1}},
                        26,
                        27};

void run_channel(benchmark::State& state, const Channel& ch) {
    const int n = static_cast<int>(state.range(0));
    EqGrid grid;
    eq_grid_build(grid, n);
    std::vector<CentiDb> curve(static_cast<std::size_t>(n));
    std::vector<std::int32_t> total(static_cast<std::size_t>(n));
    for (auto _ : state) {
        std::fill(total.begin(), total.end(), 0);
        eq_curve_pass(PASS_ROW_HIGH, ch.high_code, 80, grid, curve);
        eq_curve_add(curve, total);
        eq_curve_pass(PASS_ROW_LOW, ch.low_code, 16000, grid, curve);
        eq_curve_add(curve, total);
        for (const EqBand& b : ch.bands) {
            eq_curve_band(b, grid, curve);
            eq_curve_add(curve, total);
        }
        benchmark::DoNotOptimize(total.data());
        benchmark::ClobberMemory();
    }
}

void BM_ChannelCurveInput(benchmark::State& state) {
    run_channel(state, INPUT);
}
BENCHMARK(BM_ChannelCurveInput)->Arg(300)->Arg(1024)->Arg(1280)->Unit(benchmark::kMicrosecond);

void BM_ChannelCurveBusSteep(benchmark::State& state) {
    run_channel(state, BUS_STEEP);
}
BENCHMARK(BM_ChannelCurveBusSteep)->Arg(300)->Arg(1024)->Arg(1280)->Unit(benchmark::kMicrosecond);

// Both channels at 1280 columns with each vector width this processor has
// (2 lanes anywhere, 4 with AVX2, 8 with AVX-512), to see what machines
// without the wider units get. Sums are left out; they cost little.
// Arguments: lanes, then 0 for the input channel or 1 for the steep bus.
void BM_ChannelByVectorWidth(benchmark::State& state) {
    const int lanes = static_cast<int>(state.range(0));
    const Channel& ch = state.range(1) ? BUS_STEEP : INPUT;
    EqGrid grid;
    eq_grid_build(grid, 1280);
    std::vector<CentiDb> curve(1280);
    Biquad high[PASS_SECTIONS_MAX], low[PASS_SECTIONS_MAX];
    const int nh = pass_filter_sections(ch.high_code, 80, high);
    const int nl = pass_filter_sections(ch.low_code, 16000, low);
    std::vector<Biquad> bands;
    for (const EqBand& b : ch.bands)
        bands.push_back(eq_band_coeffs(b.freq, b.gain, b.q, b.shape));
    if (!eq_curve_sections_lanes(lanes, high, nh, grid, curve)) {
        state.SkipWithError("this processor lacks that vector width");
        return;
    }
    for (auto _ : state) {
        eq_curve_sections_lanes(lanes, high, nh, grid, curve);
        eq_curve_sections_lanes(lanes, low, nl, grid, curve);
        for (const Biquad& q : bands)
            eq_curve_sections_lanes(lanes, &q, 1, grid, curve);
        benchmark::DoNotOptimize(curve.data());
    }
}
BENCHMARK(BM_ChannelByVectorWidth)->ArgsProduct({{2, 4, 8}, {0, 1}})->Unit(benchmark::kMicrosecond);

// One band moved by a drag: the graph recomputes only that element.
void BM_OneBandCurve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    EqGrid grid;
    eq_grid_build(grid, n);
    std::vector<CentiDb> curve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        eq_curve_band({1000, 6, 2, 0}, grid, curve);
        benchmark::DoNotOptimize(curve.data());
    }
}
BENCHMARK(BM_OneBandCurve)->Arg(1280)->Unit(benchmark::kMicrosecond);

void BM_GridBuild(benchmark::State& state) {
    EqGrid grid;
    for (auto _ : state) {
        eq_grid_build(grid, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(grid.freq.data());
    }
}
BENCHMARK(BM_GridBuild)->Arg(1280)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
