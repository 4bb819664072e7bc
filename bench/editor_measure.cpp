// Figures of the input channel editor, taken the way the program runs (the
// 20 ms main loop, a TCP link on loopback, the offscreen platform):
//
//  1. the first open of the editor: the page built and shown, laid out and
//     painted once;
//  2. switching the editor to another channel (every control redrawn from
//     the store, about 320 notifications), with and without the paint;
//  3. the same switch of the output and effect editors;
//  4. latency from a drag of the input editor's fader, and of a graphic EQ
//     slider of the output editor, to its write arriving at the mixer's end
//     of the link, and from an effect button to its word at the mixer.
//
// The mixer is the simulator's own logic on a thread of this process.
#include "core/channels/channel_table.h"
#include "core/params/slot_role.h"
#include "loopback_mixer.h"
#include "measure_util.h"
#include "ui/editors/effect_editor.h"
#include "ui/editors/geq_page.h"
#include "ui/editors/input_editor.h"
#include "ui/editors/output_editor.h"
#include "ui/frame/navigation.h"
#include "ui/res/resources.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui_surface.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr unsigned EDITED = 5, EDITED_BUS = 3, GEQ_BAND = 7;
constexpr int SWITCHES = 200;
constexpr int DRAGS = 1000;
constexpr int CHOICES = 200;

void measure_open(QWidget& root) {
    const std::int64_t t0 = bench_now_ns();
    open_editor(CH_INPUT, EDITED);
    QCoreApplication::sendPostedEvents();
    const double shown = since_ms(t0);
    settle(root);
    std::printf("first open of the input editor: %.1f ms built and shown, %.1f ms with the first "
                "paint (goal < 300 ms)\n",
                shown, since_ms(t0));
}

void measure_switch(QWidget& root, ChannelType type, const unsigned* channels, int count,
                    const char* what, const char* goal) {
    std::vector<double> bound, painted;
    for (int i = 0; i < SWITCHES; ++i) {
        const std::int64_t t0 = bench_now_ns();
        open_editor(type, channels[i % count]);
        QCoreApplication::sendPostedEvents();
        bound.push_back(since_ms(t0));
        settle(root);
        painted.push_back(since_ms(t0));
        run_events(5);
    }
    report(what, bound, 0, goal);
    report("  the same with the paint", painted, 0, "-");
}

int measure_effect_choice(LoopbackMixer& mixer) {
    constexpr unsigned CHANNEL = 1;
    open_editor(CH_EFFECT, CHANNEL);
    run_events(200);
    mixer.watch(static_cast<ParamId>(ID_EFFECT_BUTTON + CHANNEL));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pause(30, 60);
    std::vector<double> ms;
    int lost = 0;
    for (int i = 0; i < CHOICES; ++i) {
        run_events(pause(rng));
        const int n = 1 + i % 16;
        GradButton* b = effect_editor_parts().effects[n - 1];
        const std::int64_t t0 = bench_now_ns();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        std::int64_t t1 = 0;
        if (!wait_for([&] { return (t1 = mixer.arrival(static_cast<std::uint16_t>(n), t0)) != 0; },
                      1000)) {
            ++lost;
            continue;
        }
        ms.push_back(static_cast<double>(t1 - t0) / 1e6);
    }
    report("effect button -> its word at the mixer", ms, lost, "< 5 ms");
    return lost == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts_init();
    LoopbackMixer mixer(param_id(CH_INPUT, EDITED, ALIAS_LEVEL));
    QWidget root;
    UiSurface ui;
    ui.start(mixer.port(), root);
    if (!wait_for([&] { return ui_context().online && ui.engine->status[STATUS_READ_DONE]; },
                  15000))
        return std::fprintf(stderr, "the surface never read the mixer\n"), 1;
    close_editor(0);
    settle(root);
    measure_open(root);
    unsigned inputs[32], buses[16];
    for (unsigned n = 0; n < 32; ++n)
        inputs[n] = n;
    for (unsigned n = 0; n < 16; ++n)
        buses[n] = n < 14 ? n : MAIN_LEFT_BUS + (n - 14);
    measure_switch(root, CH_INPUT, inputs, 32, "input editor: switching channel", "< 30 ms");
    measure_switch(root, CH_BUS, buses, 16, "output editor: switching bus", "< 25 ms");
    const unsigned effects[] = {0, 1, 2, 3};
    measure_switch(root, CH_EFFECT, effects, 4, "effect editor: switching channel", "< 25 ms");

    open_editor(CH_INPUT, EDITED);
    run_events(200);
    int rc = measure_drag(ui, mixer, input_editor_parts().strip->fader(),
                          param_id(CH_INPUT, EDITED, ALIAS_LEVEL),
                          "input editor fader drag -> write at the mixer", DRAGS);
    open_editor(CH_BUS, EDITED_BUS);
    output_editor_show_detail(OUTPUT_DETAIL_GEQ);
    run_events(200);
    rc |= measure_drag(ui, mixer, geq_page_slider(output_editor_parts().geq_page, GEQ_BAND),
                       role_id(CH_BUS, EDITED_BUS, ROLE_GEQ_GAIN, GEQ_BAND),
                       "graphic EQ slider drag -> write at the mixer", DRAGS);
    rc |= measure_effect_choice(mixer);
    return rc;
}
