// Figures of sends on faders, taken the way the program runs (the 20 ms main
// loop, a TCP link on loopback, the offscreen platform):
//
//  1. the first show of the page from the overview bar: built, shown, laid
//     out and painted once;
//  2. later shows, back from the channel overview;
//  3. switching the destination (every send strip re-tagged and redrawn);
//  4. a burst of 100 colour and link-mode changes from the mixer: how many
//     times the page redrew every strip.
//
// The mixer is the simulator's own logic on a thread of this process.
#include "core/channels/channel_colour.h"
#include "core/channels/channel_table.h"
#include "loopback_mixer.h"
#include "measure_util.h"
#include "ui/frame/navigation.h"
#include "ui/pages/brief_fader.h"
#include "ui/res/resources.h"
#include "ui/toolkit/styled_button.h"
#include "ui_surface.h"

#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr int SHOWS = 100;
constexpr int SWITCHES = 200;
constexpr int BURST = 100;

StyledButton* bar_button(QWidget& root, const QString& text) {
    for (StyledButton* b : root.findChildren<StyledButton*>())
        if (b->isVisible() && button_get_text(b) == text) return b;
    return nullptr;
}

struct Shown {
    double bound, painted; // page shown and redrawn; then laid out and painted
};

Shown show_page(QWidget& root, StyledButton* fader) {
    const std::int64_t t0 = bench_now_ns();
    fader->click();
    QCoreApplication::sendPostedEvents();
    const double bound = since_ms(t0);
    settle(root);
    return {bound, since_ms(t0)};
}

void measure_shows(QWidget& root, StyledButton* fader) {
    const Shown first = show_page(root, fader);
    std::printf("first show of sends on faders: %.1f ms built and shown, %.1f ms with the first "
                "paint (goal < 150 ms)\n",
                first.bound, first.painted);
    std::vector<double> bound, painted;
    for (int i = 0; i < SHOWS; ++i) {
        close_editor(0);
        settle(root);
        run_events(5);
        const Shown s = show_page(root, fader);
        bound.push_back(s.bound);
        painted.push_back(s.painted);
    }
    report("later shows from the overview, strips redrawn", bound, 0, "< 20 ms");
    report("later shows with the paint of the whole window", painted, 0, "-");
}

void measure_switches(QWidget& root) {
    std::vector<double> bound, painted;
    for (int i = 0; i < SWITCHES; ++i) {
        const bool fx = i % 3 == 2;
        GradButton* b = brief_fader_dest_button(fx ? CH_EFFECT : CH_BUS,
                                                static_cast<unsigned>(fx ? i % 4 : i % 14));
        const std::int64_t t0 = bench_now_ns();
        b->click();
        QCoreApplication::sendPostedEvents();
        bound.push_back(since_ms(t0));
        settle(root);
        painted.push_back(since_ms(t0));
        run_events(5);
    }
    report("destination switch, strips redrawn", bound, 0, "< 30 ms");
    report("destination switch with the paint", painted, 0, "-");
}

int measure_burst(LoopbackMixer& mixer) {
    run_events(300);
    const int before = brief_fader_refresh_count();
    const std::int64_t t0 = bench_now_ns();
    for (int n = 0; n < BURST; ++n) {
        const ParamId id = n % 4 ? channel_colour_id(static_cast<unsigned>(n % 56))
                                 : static_cast<ParamId>(ID_STEREO_SEND_MODES + n % 2);
        mixer.change(id, static_cast<std::uint16_t>(n % 13));
    }
    run_events(1000);
    const int refreshes = brief_fader_refresh_count() - before;
    std::printf("a burst of %d changes from the mixer (%.1f ms to send): %d refresh%s (goal 1)\n",
                BURST, since_ms(t0) - 1000.0, refreshes, refreshes == 1 ? "" : "es");
    return refreshes == 1 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts_init();
    LoopbackMixer mixer(ID_UNDEF);
    QWidget root;
    UiSurface ui;
    ui.start(mixer.port(), root);
    page_registry_add(&PAGE_DESC_BRIEF_FADER);
    if (!wait_for([&] { return ui_context().online && ui.engine->status[STATUS_READ_DONE]; },
                  15000))
        return std::fprintf(stderr, "the surface never read the mixer\n"), 1;
    close_editor(0);
    settle(root);
    StyledButton* fader = bar_button(root, QStringLiteral("FADER"));
    if (!fader) return std::fprintf(stderr, "no FADER button\n"), 1;
    measure_shows(root, fader);
    measure_switches(root);
    return measure_burst(mixer);
}
