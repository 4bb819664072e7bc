// The undo's figures, taken the way the program runs (the 20 ms main loop, a
// TCP link on loopback, the offscreen platform): the undo of a scene call
// whose every covered identifier differs, from the start to the last value
// acknowledged by the mixer; and the compare of a scene, from the start to
// its list.
//
// The mixer is the simulator's logic on a thread of this process. The call
// is played at the surface: its re-read is stood in for by reports of other
// values for every identifier, so that the undo writes them all back.
#include "core/history/undo_history.h"
#include "loopback_mixer.h"
#include "measure_util.h"
#include "ui/history/history_service.h"
#include "ui/res/resources.h"
#include "ui/scenes/scene_service.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr int ROUNDS = 5;

// What a call's re-read would bring: every covered value changed.
int play_a_call(ParamStore& s, int round) {
    int n = 0;
    for (unsigned id = 0; id < PARAM_COUNT; ++id) {
        if (!history_covers(id)) continue;
        param_apply_reported(s, id, static_cast<std::uint16_t>(s.values[id] ^ (round + 1)));
        ++n;
    }
    return n;
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts_init();
    LoopbackMixer mixer(ID_UNDEF);
    QWidget root;
    UiSurface ui;
    if (!start_in_step(ui, mixer, root)) return 1;
    settle(root);
    ParamStore& s = *ui.store;

    std::vector<double> undo;
    int lost = 0, differing = 0;
    for (int r = 0; r < ROUNDS; ++r) {
        history_scene_call_sent(1);
        differing = play_a_call(s, r);
        struct Done {
            bool done = false, ok = false;
            int written = 0;
        } d;
        const std::int64_t t0 = bench_now_ns();
        const char* why = scene_undo_call_start(
            [](void* u, bool ok, int written, const char*) {
                *static_cast<Done*>(u) = {true, ok, written};
            },
            &d);
        if (why || !wait_for([&] { return d.done; }, 10000) || !d.ok || d.written != differing) {
            std::fprintf(stderr, "undo of a call: %s\n", why ? why : "did not finish whole");
            ++lost;
            continue;
        }
        undo.push_back(since_ms(t0));
        run_events(200);
    }
    std::printf("%d identifiers differ in each round\n", differing);
    report("undo of a scene call, every identifier differing, until all acknowledged", undo, lost,
           "< 1500 ms");

    std::vector<double> compare;
    for (int r = 0; r < ROUNDS; ++r) {
        bool done = false;
        const std::int64_t t0 = bench_now_ns();
        const char* why = scene_compare_start(
            1 + r, [](void* u, int, bool ok, const ParamId*, int) { *static_cast<bool*>(u) = ok; },
            &done);
        if (why || !wait_for([&] { return done; }, 5000)) {
            ++lost;
            continue;
        }
        compare.push_back(since_ms(t0));
        run_events(100);
    }
    report("compare of a scene, from the start to its list", compare, lost, "< 1000 ms");
    return lost ? 1 : 0;
}
