// The device link against vorne32-sim on loopback, driven the way the host
// drives the engine: a pass at least every 20 ms, at once after a reader
// thread's wake or a bulk answer, and at once when the TCP socket turns
// readable.
#include "core/protocol/engine.h"
#include "sim_process.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <poll.h>

#include <chrono>
#include <memory>
#include <semaphore>

namespace {

using Clock = std::chrono::steady_clock;

// Framing minimum of a full read: 98 request frames of at most 60
// identifiers one way, 5863 pairs in 98 answer frames the other.
constexpr int FULL_READ_FRAMES = (PARAM_COUNT + 59) / 60;
constexpr long MIN_REQUEST_BYTES = 5L * FULL_READ_FRAMES + 2L * PARAM_COUNT;
constexpr long MIN_ANSWER_BYTES = 5L * FULL_READ_FRAMES + 4L * PARAM_COUNT;
constexpr double SERIAL_BITS_PER_BYTE = 10; // 8N1
constexpr double SERIAL_RATE = 128000;

struct Host {
    std::unique_ptr<ParamStore> store = std::make_unique<ParamStore>();
    std::unique_ptr<DeviceLink> link = std::make_unique<DeviceLink>();
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::counting_semaphore<65536> wake{0};
    long changes = 0;
    bool watch_socket = true; // false: the host relies on the link's wake callback

    Host(LinkMode mode, std::uint16_t port, const std::string& serial = "") {
        param_store_init(*store);
        link->mode = mode;
        link->tcp_port = port;
        link->udp_port = port;
        std::snprintf(link->serial_path, sizeof link->serial_path, "%s", serial.c_str());
        link->wake = {[](void* u) { static_cast<Host*>(u)->wake.release(); }, this};
        store->hooks.user = this;
        store->hooks.reported = [](void* u, ParamId, std::uint16_t, int origin) {
            if (origin == 1) ++static_cast<Host*>(u)->changes;
        };
        engine_init(*engine, *store, *link);
        engine->hooks.user = this;
        engine->hooks.wake_main_loop = [](void* u) { static_cast<Host*>(u)->wake.release(); };
        engine_open_link(*engine);
        if (mode == LINK_UDP) {
            in_addr lo{};
            inet_pton(AF_INET, "127.0.0.1", &lo);
            link_set_udp_target(*link, lo.s_addr);
        }
    }

    // One main-loop wait: at most 20 ms, less when woken or the TCP socket
    // has bytes.
    void wait() {
        const int fd = watch_socket ? link_event_fd(*link) : -1;
        if (wake.try_acquire()) return;
        if (fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            poll(&p, 1, 20);
        } else {
            wake.try_acquire_for(std::chrono::milliseconds(20));
        }
    }

    template <class Cond> bool run_until(Cond&& cond, int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        auto next_supervision = Clock::now();
        while (!cond()) {
            if (Clock::now() >= end) return false;
            if (Clock::now() >= next_supervision) {
                link_supervisor_tick(*engine);
                next_supervision += std::chrono::seconds(1);
            }
            wait();
            backend_tick(*engine);
        }
        return true;
    }

    // The full read is done and the handshake has gone out: the simulator
    // sends a UDP peer changes only after its handshake.
    bool synced() {
        return run_until(
            [&] {
                return engine->status[STATUS_READ_DONE] && engine->read_finished_mark &&
                       engine->previous_online;
            },
            10000);
    }

    // Lets late answers of the previous read arrive, so that a repeated
    // request's answer cannot end the next read early.
    void drain() {
        const auto end = Clock::now() + std::chrono::milliseconds(50);
        while (Clock::now() < end) {
            wait();
            backend_tick(*engine);
        }
    }

    // Times one full re-request until identifier 5862 has arrived; no
    // supervision runs meanwhile, so only the read travels.
    double full_read_seconds() {
        engine->status[STATUS_READ_DONE] = 0;
        const auto start = Clock::now();
        param_request_all(*store);
        while (!engine->status[STATUS_READ_DONE]) {
            if (Clock::now() - start > std::chrono::seconds(10)) return -1;
            wait();
            backend_tick(*engine);
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

void full_reread(benchmark::State& state, LinkMode mode, bool watch_socket = true) {
    SimProcess sim;
    const bool serial = mode == LINK_SERIAL;
    if (!sim.start(serial ? std::vector<std::string>{"--serial", "--no-tcp", "--no-udp"}
                          : std::vector<std::string>{})) {
        state.SkipWithError("vorne32-sim did not start");
        return;
    }
    Host h(mode, mode == LINK_UDP ? sim.udp_port : sim.tcp_port, sim.serial_path);
    if (!h.synced()) {
        state.SkipWithError("no full read");
        return;
    }
    h.watch_socket = watch_socket;
    std::uint64_t sent = 0, received = 0;
    double worst = 0;
    for (auto _ : state) {
        h.drain();
        const std::uint64_t s0 = h.link->bytes_sent, r0 = h.link->bytes_received;
        const double t = h.full_read_seconds();
        if (t < 0) {
            state.SkipWithError("full read timed out");
            return;
        }
        sent += h.link->bytes_sent - s0;
        received += h.link->bytes_received - r0;
        worst = std::max(worst, t);
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["worst_ms"] = worst * 1000;
    state.counters["sent_bytes"] = static_cast<double>(sent) / n;
    state.counters["received_bytes"] = static_cast<double>(received) / n;
    if (serial) {
        state.counters["min_sent_bytes"] = MIN_REQUEST_BYTES;
        state.counters["min_received_bytes"] = MIN_ANSWER_BYTES;
        const double over = (static_cast<double>(sent + received) / n) /
                                static_cast<double>(MIN_REQUEST_BYTES + MIN_ANSWER_BYTES) -
                            1;
        state.counters["over_minimum_pct"] = over * 100;
        // Full duplex: the longer direction sets the time on a real line.
        state.counters["s_at_128000"] =
            static_cast<double>(std::max(sent, received)) / n * SERIAL_BITS_PER_BYTE / SERIAL_RATE;
    }
}

void BM_FullReread_Tcp(benchmark::State& state) {
    full_reread(state, LINK_TCP);
}
// The same with a host that does not watch the socket itself: it runs the
// 20 ms timer and answers the link's wake callback only.
void BM_FullReread_TcpWakeOnly(benchmark::State& state) {
    full_reread(state, LINK_TCP, false);
}
void BM_FullReread_Udp(benchmark::State& state) {
    full_reread(state, LINK_UDP);
}
void BM_FullReread_Serial(benchmark::State& state) {
    full_reread(state, LINK_SERIAL);
}

// Type-37 changes flooded by the simulator at a given rate: pairs handled
// per second and pairs lost.
void ingest(benchmark::State& state, LinkMode mode) {
    const long count = 60000;
    const int rate = static_cast<int>(state.range(0));
    SimProcess sim;
    if (!sim.start()) {
        state.SkipWithError("vorne32-sim did not start");
        return;
    }
    Host h(mode, mode == LINK_UDP ? sim.udp_port : sim.tcp_port);
    if (!h.synced()) {
        state.SkipWithError("no full read");
        return;
    }
    h.engine->settings.heartbeat_enabled = false;
    long lost = 0;
    double seconds = 0;
    for (auto _ : state) {
        h.changes = 0;
        const auto start = Clock::now();
        sim.command("flood " + std::to_string(count) + " " + std::to_string(rate));
        const int budget_ms = static_cast<int>(count * 1000 / rate) + 2000;
        h.run_until([&] { return h.changes >= count; }, budget_ms);
        const double t = std::chrono::duration<double>(Clock::now() - start).count();
        h.run_until([] { return false; }, 100); // stragglers
        lost += count - h.changes;
        seconds += t;
        state.SetIterationTime(t);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pairs_per_s"] = static_cast<double>(count) * n / seconds;
    state.counters["lost"] = static_cast<double>(lost);
}

void BM_Ingest_Tcp(benchmark::State& state) {
    ingest(state, LINK_TCP);
}
void BM_Ingest_Udp(benchmark::State& state) {
    ingest(state, LINK_UDP);
}

} // namespace

BENCHMARK(BM_FullReread_Tcp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FullReread_TcpWakeOnly)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_FullReread_Udp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FullReread_Serial)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Ingest_Tcp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(200000)
    ->Arg(1000000);
BENCHMARK(BM_Ingest_Udp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(200000)
    ->Arg(400000)
    ->Arg(600000)
    ->Arg(1000000);

BENCHMARK_MAIN();
