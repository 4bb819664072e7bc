// The control panel's figures, taken the way the program runs (the 20 ms
// main loop, a TCP link on loopback, the offscreen platform): a panel fader
// move (type-96 input) until its type-3 write arrives at the mixer, and a
// layer key until the layer's positions (type 99) arrive at the panel. The
// moves land at random moments against the loop's pace.
//
// The mixer and its panel are the simulator's logic on a thread of this
// process; this tool plays the panel's hand.
#include "core/panel/panel.h"
#include "core/panel/panel_strip.h"
#include "loopback_mixer.h"
#include "measure_util.h"
#include "ui/res/resources.h"

#include <QApplication>

#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int MOVES = 100;
constexpr int LAYER_KEYS = 40;
constexpr int POSITION = 5;
constexpr unsigned KEY_LAYER = 49;

void panel_input(LoopbackMixer& mixer, unsigned control, std::uint16_t value) {
    std::uint8_t pair[4];
    be16_put(pair, static_cast<std::uint16_t>(control));
    be16_put(pair + 2, value);
    mixer.send(MSG_PANEL_INPUT, pair, 4);
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts_init();
    LoopbackMixer mixer(panel_strip_level(0, POSITION));
    QWidget root;
    UiSurface ui;
    if (!start_in_step(ui, mixer, root)) return 1;
    ui.store->take_over_panel = true;

    std::mt19937 rng(2026);
    int lost = 0;
    // A move after a quiet spell, and moves in a drag (the panel reports a
    // moving fader every few milliseconds; writes leave at most one frame
    // every 20 ms, so a move waits for the frame after the last one).
    const struct {
        const char* what;
        int pause_min, pause_max;
    } kinds[] = {
        {"panel: a fader move after a quiet spell to its type-3 write at the mixer", 30, 60},
        {"panel: fader moves during a drag (every 5-15 ms) to their writes at the mixer", 5, 15},
    };
    std::uint16_t value = 400;
    for (const auto& k : kinds) {
        std::uniform_int_distribution<int> pause(k.pause_min, k.pause_max);
        std::vector<double> ms;
        int missed = 0;
        for (int r = 0; r < MOVES; ++r) {
            run_events(pause(rng));
            value = static_cast<std::uint16_t>(value >= 1200 ? 300 : value + 7); // under 1300
            const std::int64_t t0 = bench_now_ns();
            panel_input(mixer, PANEL_CONTROL_FADER + POSITION, value);
            std::int64_t t1 = 0;
            if (!wait_for([&] { return (t1 = mixer.arrival(value, t0)) != 0; }, 1000)) {
                ++missed;
                continue;
            }
            ms.push_back(static_cast<double>(t1 - t0) / 1e6);
        }
        report(k.what, ms, missed, "< 20 ms");
        lost += missed;
    }

    mixer.watch_type(MSG_PANEL_OUTPUT);
    std::vector<double> layer;
    int layer_lost = 0;
    for (int r = 0; r < LAYER_KEYS; ++r) {
        run_events(60 + static_cast<int>(rng() % 25));
        const std::int64_t t0 = bench_now_ns();
        panel_input(mixer, PANEL_CONTROL_KEY, static_cast<std::uint16_t>(KEY_LAYER + 1 + r % 2));
        std::int64_t t1 = 0;
        if (!wait_for([&] { return (t1 = mixer.type_arrival(t0)) != 0; }, 1000)) {
            ++layer_lost;
            continue;
        }
        layer.push_back(static_cast<double>(t1 - t0) / 1e6);
    }
    report("panel: layer key to its positions at the panel", layer, layer_lost, "< 70 ms");
    return lost || layer_lost ? 1 : 0;
}
