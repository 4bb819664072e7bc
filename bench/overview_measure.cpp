// Two figures of the channel overview, taken the way the program runs (the
// 20 ms main loop, a TCP link on loopback, the offscreen platform):
//
//  1. latency from a fader drag event to its value write arriving at the
//     mixer's end of the link, over many drags at random moments against the
//     loop's pace;
//  2. CPU of the surface while the overview shows live meters.
//
// The mixer is the simulator's own logic, served on a thread of this process
// so that the arrival of each write can be timed on the same clock; its CPU
// is taken off the process's figure.
#include "core/channels/channel_table.h"
#include "core/protocol/frame_ring.h"
#include "loopback_mixer.h"
#include "measure_util.h"
#include "sim/sim_mixer.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/channel_card.h"
#include "ui/res/resources.h"
#include "ui/widgets/fader.h"
#include "ui_surface.h"

#include <QApplication>
#include <QEventLoop>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int DRAGS = 1000;
constexpr int CPU_SECONDS = 15;
constexpr unsigned CARD_CHANNEL = 5;

int measure_latency(UiSurface& ui, LoopbackMixer& mixer) {
    close_editor(static_cast<int>(channel_code(CH_INPUT, CARD_CHANNEL)));
    ChannelCard* card = brief_card_of(static_cast<int>(channel_code(CH_INPUT, CARD_CHANNEL)));
    if (!card) return std::fprintf(stderr, "no card for the watched channel\n"), 1;
    return measure_drag(ui, mixer, card->fader(), param_id(CH_INPUT, CARD_CHANNEL, ALIAS_LEVEL),
                        "fader drag -> write at the mixer", DRAGS);
}

int measure_cpu(UiSurface& ui, LoopbackMixer& mixer) {
    if (!wait_for([] { return ui_context().online; }, 10000))
        return std::fprintf(stderr, "the surface never came online\n"), 1;
    // Let the full read finish before measuring the steady state.
    if (!wait_for([&] { return ui.engine->status[STATUS_READ_DONE] != 0; }, 10000))
        return std::fprintf(stderr, "the full read never finished\n"), 1;
    close_editor(0);
    run_events(500);
    const double p0 = bench_cpu_seconds(CLOCK_PROCESS_CPUTIME_ID), m0 = mixer.thread_cpu_seconds();
    const std::int64_t w0 = bench_now_ns();
    run_events(CPU_SECONDS * 1000);
    const double wall = static_cast<double>(bench_now_ns() - w0) / 1e9;
    const double surface =
        bench_cpu_seconds(CLOCK_PROCESS_CPUTIME_ID) - p0 - (mixer.thread_cpu_seconds() - m0);
    std::printf("overview with live meters, %d s: surface CPU %.2f %% of one core (goal < 10 %%), "
                "mixer thread %.2f %%\n",
                CPU_SECONDS, 100.0 * surface / wall,
                100.0 * (mixer.thread_cpu_seconds() - m0) / wall);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts_init();
    LoopbackMixer mixer(param_id(CH_INPUT, CARD_CHANNEL, ALIAS_LEVEL));
    QWidget root;
    UiSurface ui;
    ui.start(mixer.port(), root);
    int rc = measure_cpu(ui, mixer);
    if (rc == 0) rc = measure_latency(ui, mixer);
    return rc;
}
