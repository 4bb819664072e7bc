// The factory page's two buttons, taken the way the program runs (the 20 ms
// main loop, a TCP link on loopback, the offscreen platform): from the
// click to the mixer's acknowledgement of every level it wrote (about 1,100
// values), alternately opening and closing.
//
// The mixer is the simulator's own logic on a thread of this process.
#include "loopback_mixer.h"
#include "measure_util.h"
#include "ui/frame/navigation.h"
#include "ui/res/resources.h"
#include "ui/settings/factory_page.h"
#include "ui_surface.h"

#include <QAbstractButton>
#include <QApplication>

#include <cstdio>
#include <vector>

namespace {
constexpr int ROUNDS = 20;
} // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fonts_init();
    LoopbackMixer mixer(ID_UNDEF);
    QWidget root;
    UiSurface ui;
    ui_context().factory_access = true;
    if (!start_in_step(ui, mixer, root)) return 1;
    show_setting(PAGE_FACTORY_MODE);
    settle(root);
    const FactoryPageParts& p = factory_page_parts();
    if (!p.open_all) return std::fprintf(stderr, "no factory page\n"), 1;
    std::vector<double> ms;
    int lost = 0;
    for (int r = 0; r < ROUNDS; ++r) {
        const std::int64_t t0 = bench_now_ns();
        (r % 2 ? p.close_all : p.open_all)->click();
        if (!wait_for([&] { return !ui.store->sends.pending; }, 5000)) ++lost;
        ms.push_back(since_ms(t0));
        run_events(100);
    }
    report("factory page: a button to every value acknowledged", ms, lost, "< 1000 ms");
    return lost ? 1 : 0;
}
