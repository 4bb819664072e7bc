// Three figures of the local control port, taken on the program as it starts
// (the host's own start-up with -link 3 and -osc, offscreen, the channel
// overview on screen) against the simulator's logic served on a thread of
// this process, so that both ends are timed on one clock:
//
//  1. an OSC write to its type-3 write arriving at the mixer, over many
//     writes at random moments against the main loop's pace (goal: p99
//     under 25 ms);
//  2. a change at the mixer to the subscriber's notification (goal: p99
//     under 30 ms);
//  3. 10,000 messages a second for 5 s: how many were handled and dropped,
//     and the main thread's frame time meanwhile, the longest wait of a 1 ms
//     timer (goal: under 16 ms).
#include "core/i18n/i18n.h"
#include "core/params/value_text.h"
#include "core/protocol/frame_ring.h"
#include "free_port.h"
#include "host/app.h"
#include "host/osc/osc_codec.h"
#include "host/root_window.h"
#include "loopback_mixer.h"
#include "measure_util.h"
#include "ui/device_list/device_list.h"
#include "ui/res/resources.h"
#include "ui/toolkit/styled_button.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int SAMPLES = 1000;
constexpr int FLOOD_RATE = 10000;
constexpr int FLOOD_SECONDS = 5;
constexpr ParamId WRITTEN = 75;   // input 1's fader
constexpr ParamId CHANGED = 3110; // bus 3's on switch

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A show-control tool's socket on loopback.
class Tool {
  public:
    explicit Tool(std::uint16_t port) : port_(port) {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~Tool() { close(fd_); }
    void send(const char* address, std::initializer_list<std::int32_t> ints) {
        OscMessage m;
        osc_message_begin(m, {0x7F000001, port_}, address);
        for (std::int32_t v : ints)
            osc_add_int(m, v);
        unsigned char buf[512];
        const std::size_t n = osc_encode(m, buf, sizeof buf);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(port_);
        sendto(fd_, buf, n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    // The next message on address within ms, or none.
    bool receive(const char* address, int ms, OscMessage* out) {
        const std::int64_t end = bench_now_ns() + std::int64_t(ms) * 1000000;
        for (std::int64_t left; (left = end - bench_now_ns()) > 0;) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left / 1000000) + 1) <= 0) continue;
            unsigned char buf[OSC_DATAGRAM_MAX];
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            osc_decode(buf, n > 0 ? static_cast<std::size_t>(n) : 0, *out);
            if (out->decode == OSC_DECODED && std::strcmp(out->address, address) == 0) return true;
        }
        return false;
    }

  private:
    int fd_;
    std::uint16_t port_;
};

// The longest and the 99th-percentile wait of a 1 ms timer on the main
// thread while it runs.
struct FrameClock {
    std::mutex mutex;
    std::vector<double> gaps;
    std::int64_t last = 0;
    bool on = false;
    void tick() {
        const std::int64_t t = bench_now_ns();
        std::lock_guard<std::mutex> lock(mutex);
        if (on && last) gaps.push_back(static_cast<double>(t - last) / 1e6);
        last = t;
    }
    void start() {
        std::lock_guard<std::mutex> lock(mutex);
        gaps.clear();
        last = 0;
        on = true;
    }
    std::vector<double> stop() {
        std::lock_guard<std::mutex> lock(mutex);
        on = false;
        return gaps;
    }
};

int measure(LoopbackMixer& mixer, Tool& tool, FrameClock& frames, std::uint16_t osc_port) {
    // In step with the mixer first: the full read replaces what is written
    // before it ends.
    OscMessage status;
    for (int tries = 0;; ++tries) {
        tool.send("/vorne32/status", {});
        if (tool.receive("/vorne32/status", 500, &status) && status.args[1].i == 1 &&
            status.args[3].i == 1)
            break;
        if (tries == 60) return std::fprintf(stderr, "never in step with the mixer\n"), 1;
        sleep_ms(250);
    }
    std::printf("control port on 127.0.0.1:%u, mixer on TCP %u\n", osc_port, mixer.port());
    std::mt19937 rng(12345);

    std::uniform_int_distribution<int> pause(0, 25);
    std::vector<double> writes;
    int lost = 0;
    for (int i = 0; i < SAMPLES; ++i) {
        sleep_ms(pause(rng));
        const auto v = static_cast<std::uint16_t>(100 + i % 1100);
        const std::int64_t t0 = bench_now_ns();
        tool.send("/vorne32/param/id/75", {v});
        std::int64_t t1 = 0;
        while (!(t1 = mixer.arrival(v, t0)) && bench_now_ns() - t0 < 1000000000)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (t1)
            writes.push_back(static_cast<double>(t1 - t0) / 1e6);
        else
            ++lost;
    }
    report("OSC write -> type-3 write at the mixer", writes, lost, "p99 < 25 ms");

    std::uniform_int_distribution<int> gap(21, 45); // past the 20 ms pace of one identifier
    std::vector<double> changes;
    lost = 0;
    OscMessage m;
    for (int i = 0; i < SAMPLES; ++i) {
        if (i % 500 == 0) {
            tool.send("/vorne32/subscribe", {60});
            tool.receive("/vorne32/subscribe", 1000, &m);
        }
        sleep_ms(gap(rng));
        const std::int64_t t0 = bench_now_ns();
        mixer.change(CHANGED, static_cast<std::uint16_t>(i & 1));
        if (tool.receive("/vorne32/param/id/3110", 1000, &m))
            changes.push_back(static_cast<double>(bench_now_ns() - t0) / 1e6);
        else
            ++lost;
    }
    tool.send("/vorne32/subscribe", {0});
    report("change at the mixer -> subscriber's notification", changes, lost, "p99 < 30 ms");

    frames.start();
    const std::int64_t start = bench_now_ns();
    long sent = 0;
    for (std::int64_t due = start;
         bench_now_ns() - start < std::int64_t(FLOOD_SECONDS) * 1000000000;) {
        // Input faders 1 to 32 in turn, each to another level.
        const auto id = static_cast<std::int32_t>(param_id(CH_INPUT, sent % 32, ALIAS_LEVEL));
        char address[32];
        std::snprintf(address, sizeof address, "/vorne32/param/id/%d", id);
        tool.send(address, {static_cast<std::int32_t>(sent % 1300)});
        ++sent;
        due += 1000000000 / FLOOD_RATE;
        const std::int64_t wait = due - bench_now_ns();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
    }
    const double seconds = static_cast<double>(bench_now_ns() - start) / 1e9;
    sleep_ms(200);
    const std::vector<double> gaps = frames.stop();
    tool.send("/vorne32/status", {});
    if (!tool.receive("/vorne32/status", 2000, &status))
        return std::fprintf(stderr, "no status after the flood\n"), 1;
    std::printf("flood: %ld messages in %.2f s (%.0f a second); the program handled %d in all, "
                "dropped %d with its queue full\n",
                sent, seconds, static_cast<double>(sent) / seconds, status.args[8].i,
                status.args[6].i);
    if (!gaps.empty())
        std::printf("  main thread frame time meanwhile: p50 %.2f ms  p99 %.2f ms  max %.2f ms  "
                    "(goal < 16 ms)\n",
                    percentile(gaps, 50), percentile(gaps, 99), percentile(gaps, 100));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication qapp(argc, argv);
    LoopbackMixer mixer(WRITTEN);
    App app;
    app.settings.link_mode = LINK_TCP;
    app.settings.tcp_port = mixer.port();
    app.settings.osc_port = free_port(SOCK_DGRAM);
    std::snprintf(app.settings.discover_adapter, sizeof app.settings.discover_adapter, "lo");
    i18n_init(LANG_PACKS);
    i18n_set_locale("en");
    value_text_set_translator(i18n_text);
    images_init();
    fonts_init();
    RootWindow window;
    app.window = &window;
    init_ui_and_backend(app);
    window.show_for_screen();
    // Past the device list, to the channel overview.
    for (auto* b : device_list_overlay()->findChildren<GradButton*>())
        if (b->text() == QStringLiteral("Demo")) QTest::mouseClick(b, Qt::LeftButton);
    if (!app.osc) return std::fprintf(stderr, "the control port did not open\n"), 1;

    FrameClock frames;
    QTimer frame_timer;
    frame_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frame_timer, &QTimer::timeout, [&] { frames.tick(); });
    frame_timer.start(1);

    Tool tool(static_cast<std::uint16_t>(app.settings.osc_port));
    int rc = 0;
    std::thread measuring([&] {
        rc = measure(mixer, tool, frames, static_cast<std::uint16_t>(app.settings.osc_port));
        QMetaObject::invokeMethod(
            qApp, [] { QApplication::quit(); }, Qt::QueuedConnection);
    });
    QApplication::exec();
    measuring.join();
    return rc;
}
