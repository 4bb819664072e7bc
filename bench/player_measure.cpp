// The player page's figures, taken the way the program runs (the 20 ms main
// loop, a TCP link on loopback, the offscreen platform): a folder of 5,000
// files opened, from the click on its row to the file list painted; and a
// touch of the play button to its command arriving at the mixer.
//
// The mixer is the simulator's parameter logic on a thread of this process;
// its media module is played by this tool, which feeds the media engine a
// status frame every half second as the module does (a disk, the player,
// stopped), so the page takes the module as heard and acts.
#include "core/media/media_record.h"
#include "core/protocol/frame.h"
#include "loopback_mixer.h"
#include "measure_util.h"
#include "ui/frame/navigation.h"
#include "ui/media/media_service.h"
#include "ui/media/player_state.h"
#include "ui/res/resources.h"
#include "ui/widgets/scroll_list.h"

#include <QAbstractButton>
#include <QApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr int FOLDER_FILES = 5000;
constexpr int ROUNDS = 20;
constexpr int TOUCHES = 50;

void module_status() {
    std::uint8_t p[MEDIA_PAYLOAD_SIZE] = {MEDIA_DEVICE_UDISK, MEDIA_SOURCE_UDISK, MEDIA_STOPPED};
    std::uint8_t f[FRAME_MAX];
    const int n = frame_build(f, sizeof f, MSG_MEDIA_STATUS, p, sizeof p);
    media_on_frame(media_engine(), f, n, media_now());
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
    QTimer module;
    QObject::connect(&module, &QTimer::timeout, module_status);
    module.start(500);
    module_status();
    show_player(0);
    settle(root);
    PlayerState& g = player();
    if (!wait_for([&] { return g.started && g.owned; }, 5000))
        return std::fprintf(stderr, "the player page never took the module\n"), 1;

    // One folder of 5,000 files, as a scan leaves it.
    playlist_reserve(g.list, FOLDER_FILES);
    char name[32];
    for (int k = 0; k < FOLDER_FILES; ++k) {
        std::snprintf(name, sizeof name, "Track %04d.mp3", k + 1);
        playlist_add_scanned(g.list, "Live", static_cast<std::uint32_t>(k + 1), name, k == 0);
    }
    list_clear(g.parts.folders);
    list_insert(g.parts.folders, -1, "Live (5000)", nullptr);
    std::vector<double> open_ms;
    for (int r = 0; r < ROUNDS; ++r) {
        g.parts.back->click();
        settle(root);
        const std::int64_t t0 = bench_now_ns();
        QTest::mouseClick(g.parts.folders, Qt::LeftButton, {}, QPoint(40, 10));
        g.parts.files->repaint();
        open_ms.push_back(since_ms(t0));
        if (list_count(g.parts.files) != FOLDER_FILES)
            return std::fprintf(stderr, "the folder did not open\n"), 1;
    }
    report("player: a folder of 5,000 files opened and painted", open_ms, 0, "< 50 ms");

    mixer.watch_type(MSG_MEDIA_COMMAND);
    std::vector<double> wire_ms;
    int lost = 0;
    for (int r = 0; r < TOUCHES; ++r) {
        run_events(60); // the next touch lands anywhere in the main loop's 20 ms
        const std::int64_t t0 = bench_now_ns();
        QTest::mouseClick(g.parts.play, Qt::LeftButton);
        std::int64_t arrived = 0;
        if (!wait_for([&] { return (arrived = mixer.type_arrival(t0)) != 0; }, 1000)) {
            ++lost;
            continue;
        }
        wire_ms.push_back(static_cast<double>(arrived - t0) / 1e6);
    }
    report("player: play touched to its command at the mixer", wire_ms, lost, "< 20 ms");
    return lost ? 1 : 0;
}
