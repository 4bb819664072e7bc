// The settings' figures, taken the way the program runs (the 20 ms main
// loop, a TCP link on loopback, the offscreen platform): the first show of
// the settings menu (the page built and painted), the network page's fields
// filled by the device's answers after the page opens, and the locked form
// on screen after the mixer reports the surface locked.
//
// The mixer is the simulator's logic on a thread of this process.
#include "loopback_mixer.h"
#include "measure_util.h"
#include "ui/frame/navigation.h"
#include "ui/res/resources.h"
#include "ui/settings/lock_dialog.h"
#include "ui/settings/network_page.h"
#include "ui/toolkit/modal_layer.h"

#include <QApplication>
#include <QLabel>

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
    if (!start_in_step(ui, mixer, root)) return 1;
    settle(root);

    std::int64_t t0 = bench_now_ns();
    show_setting(0);
    settle(root);
    report("settings: first show of the menu, built and painted", {since_ms(t0)}, 0, "< 150 ms");

    std::vector<double> filled;
    int lost = 0;
    for (int r = 0; r < ROUNDS; ++r) {
        show_setting(PAGE_SET_SCENE);
        settle(root);
        QLabel* ip = network_page_parts().texts[NET_ETH_IP];
        if (ip) ip->clear();
        t0 = bench_now_ns();
        show_setting(PAGE_NETWORK);
        ip = network_page_parts().texts[NET_ETH_IP];
        if (!wait_for([&] { return !ip->text().isEmpty(); }, 2000)) {
            ++lost;
            continue;
        }
        settle(root);
        filled.push_back(since_ms(t0));
    }
    report("settings: network fields filled after the page opens", filled, lost, "< 100 ms");

    std::vector<double> locked;
    for (int r = 0; r < ROUNDS; ++r) {
        run_events(50);
        t0 = bench_now_ns();
        mixer.change(ID_SURFACE_LOCK, 1);
        const auto up = [] {
            const LockDialogParts& l = lock_dialog_parts();
            return l.layer && l.layer->isVisible() && l.locked_form;
        };
        if (!wait_for(up, 2000)) {
            ++lost;
            continue;
        }
        settle(root);
        locked.push_back(since_ms(t0));
        mixer.change(ID_SURFACE_LOCK, 0);
        if (!wait_for([] { return !lock_dialog_parts().layer->isVisible(); }, 2000)) ++lost;
    }
    report("settings: locked form on screen after the mixer reports the lock", locked, lost,
           "one frame, 20 ms");
    return lost ? 1 : 0;
}
