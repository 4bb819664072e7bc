// The cost the undo history adds to every write of this surface: a change
// recorded into the open entry (a drag, a burst of steps), and one that
// opens a new entry, ring wrap included; and the write itself with and
// without a history.
#include "core/history/undo_history.h"
#include "core/params/param_store.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Fixture {
    std::unique_ptr<ParamStore> store = std::make_unique<ParamStore>();
    std::unique_ptr<UndoHistory> history = std::make_unique<UndoHistory>();
    explicit Fixture(bool keep) {
        param_store_init(*store);
        history_init(*history);
        if (keep) store->history = history.get();
    }
};

constexpr ParamId FADER = 75;

// A drag: the same identifier again and again within one turn.
void BM_RecordIntoTheOpenEntry(benchmark::State& state) {
    Fixture f(true);
    history_turn(*f.history, false);
    std::uint16_t v = 0;
    for (auto _ : state)
        history_record(*f.history, FADER, v, static_cast<std::uint16_t>(v + 1)), ++v;
}
BENCHMARK(BM_RecordIntoTheOpenEntry);

// Every change a new entry: the entry ring wraps every 512.
void BM_RecordANewEntry(benchmark::State& state) {
    Fixture f(true);
    std::uint16_t v = 0;
    for (auto _ : state) {
        history_turn(*f.history, false);
        history_record(*f.history, FADER, v, static_cast<std::uint16_t>(v + 1));
        ++v;
    }
}
BENCHMARK(BM_RecordANewEntry);

// A write as a page makes it, with and without the history.
void BM_SetWithHistory(benchmark::State& state) {
    Fixture f(state.range(0) != 0);
    history_turn(*f.history, false);
    std::uint16_t v = 0;
    for (auto _ : state) {
        param_set(*f.store, FADER, ++v);
        benchmark::DoNotOptimize(f.store->values[FADER]);
    }
}
BENCHMARK(BM_SetWithHistory)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
