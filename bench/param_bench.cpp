// Costs of the parameter model's hot paths: the scheduler passes that run
// every main-loop pass, the link and group rules behind every fader move,
// value formatting, and a full re-request.
#include "core/params/param_store.h"
#include "core/params/value_text.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<ParamStore> make_store() {
    auto s = std::make_unique<ParamStore>();
    param_store_init(*s);
    return s;
}

// Nothing queued and nothing pending: what almost every pass costs.
void BM_IdlePass(benchmark::State& state) {
    auto s = make_store();
    ParamPair pairs[PARAM_BATCH_MAX];
    ParamId ids[PARAM_BATCH_MAX];
    for (auto _ : state) {
        benchmark::DoNotOptimize(param_take_values(*s, pairs));
        benchmark::DoNotOptimize(param_take_requests(*s, ids));
    }
}
BENCHMARK(BM_IdlePass);

// Both queues still marked pending over empty bitmaps: the full walk of
// 184 zero words each, the most an idle pass can cost.
void BM_IdlePassFullWalk(benchmark::State& state) {
    auto s = make_store();
    ParamPair pairs[PARAM_BATCH_MAX];
    ParamId ids[PARAM_BATCH_MAX];
    for (auto _ : state) {
        s->sends.pending = true;
        s->requests.pending = true;
        benchmark::DoNotOptimize(param_take_values(*s, pairs));
        benchmark::DoNotOptimize(param_take_requests(*s, ids));
    }
}
BENCHMARK(BM_IdlePassFullWalk);

void BM_SetLinkedPair(benchmark::State& state) {
    auto s = make_store();
    s->values[ID_INPUT_LINKS] = 1u << 2;
    const ParamId level = param_id(CH_INPUT, 4, 12);
    std::uint16_t v = 0;
    for (auto _ : state)
        param_set_linked(*s, level, ++v & 0x3FF, true);
}
BENCHMARK(BM_SetLinkedPair);

void BM_SetLinkedMuteGroup64(benchmark::State& state) {
    auto s = make_store();
    for (unsigned w = 0; w < 4; ++w)
        s->values[param_id(CH_MUTE_GROUP, 0, SLOT_MUTE_GROUP_MASK + w)] = 0xFFFF;
    for (unsigned w = 0; w < 4; ++w)
        s->values[param_id(CH_MUTE_GROUP, 1, SLOT_MUTE_GROUP_MASK + w)] = 0xFFFF;
    s->values[param_id(CH_MUTE_GROUP, 1, SLOT_MUTE_GROUP_ON)] = 1;
    const ParamId on = param_id(CH_MUTE_GROUP, 0, SLOT_MUTE_GROUP_ON);
    std::uint16_t v = 0;
    for (auto _ : state)
        param_set_linked(*s, on, v ^= 1, true);
}
BENCHMARK(BM_SetLinkedMuteGroup64);

// One text for every raw value a table kind can take, in turn.
void BM_ValueText(benchmark::State& state) {
    const unsigned kind = static_cast<unsigned>(state.range(0));
    std::uint16_t raw = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(value_text(kind, raw += 7));
    state.SetLabel(value_text(kind, 1200));
}
BENCHMARK(BM_ValueText)
    ->DenseRange(2, 2)
    ->Arg(3)
    ->Arg(10)
    ->Arg(12)
    ->Arg(15)
    ->Arg(16)
    ->DenseRange(17, 27);

// A full re-request answered at once, pass after pass, until the queue is
// empty: about 98 request frames.
void BM_RequestAllAndDrain(benchmark::State& state) {
    auto s = make_store();
    ParamId ids[PARAM_BATCH_MAX];
    int passes = 0;
    for (auto _ : state) {
        param_request_all(*s);
        passes = 0;
        while (s->requests.pending) {
            const int n = param_take_requests(*s, ids);
            for (int i = 0; i < n; ++i)
                param_apply_reported(*s, ids[i], 0);
            ++passes;
        }
    }
    state.counters["passes"] = passes;
}
BENCHMARK(BM_RequestAllAndDrain);

} // namespace

BENCHMARK_MAIN();
