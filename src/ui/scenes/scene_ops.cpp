// Scene calls and saves under their 100 ms watch, renames and the scene-key
// lock.
#include "core/i18n/i18n.h"
#include "core/params/param_store.h"
#include "core/protocol/engine.h"
#include "core/scene/scene_watch.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"
#include "ui/history/history_service.h"
#include "ui/scenes/scene_notice.h"
#include "ui/scenes/scene_page.h"
#include "ui/scenes/scene_service.h"
#include "ui/toolkit/overlays.h"

#include <QTimer>

namespace {

constexpr int FAIL_SHOWN_MS = 1000;

struct Ops {
    SceneWatch watch;
    QTimer* timer = nullptr;
    bool key_lock = false;
    // A call the device did not confirm: the scene asked for, until the
    // current-scene value it was asked for arrives.
    int check_scene = 0;
} g;

Engine& engine() {
    return *ui_context().engine;
}

bool confirmed(SceneWatchKind op) {
    const Engine& e = engine();
    return e.status[op == WATCH_CALL ? STATUS_SCENE_CALLED : STATUS_SCENE_SAVED] != 0;
}

void clear_failure(void*, void*) {
    // A new operation may own the overlay by now.
    if (!g.watch.running && !scene_files_busy()) scene_busy_hide();
}

void watch_tick() {
    if (!ui_context().engine) { // the session with the mixer ended
        scene_ops_abandon();
        return;
    }
    const SceneWatchKind op = g.watch.op;
    const int scene = g.watch.scene;
    const bool call = op == WATCH_CALL;
    const SceneTask task = call ? SCENE_TASK_CALL : SCENE_TASK_SAVE;
    switch (scene_watch_tick(g.watch, confirmed(op), scene_busy_shown())) {
    case WATCH_WAIT:
        return;
    case WATCH_SHOW_BUSY:
        scene_busy_show(call ? "CALLING SCENE %d..." : "SAVING TO SCENE %d...", scene);
        return;
    case WATCH_SUCCESS:
        g.timer->stop();
        scene_busy_hide();
        scene_finish(task, scene, true, call ? "CALL SUCCESS!" : "SAVE SUCCESS!");
        return;
    case WATCH_FAIL:
        g.timer->stop();
        scene_busy_fail(call ? "CALL FAIL!" : "SAVE FAIL!");
        run_later(clear_failure, nullptr, nullptr, FAIL_SHOWN_MS);
        // The device may have acted on a transmission the engine no longer
        // waits for: ask which scene is current, and re-read everything if
        // it is the one asked for.
        if (call) {
            g.check_scene = scene;
            param_request(*ui_context().store, ID_SCENE_NUMBER);
        }
        scene_report(task, scene, false, call ? "CALL FAIL!" : "SAVE FAIL!");
        return;
    }
}

bool start(SceneWatchKind op, int scene) {
    if (scene < 1 || scene > SCENE_COUNT || !ui_context().engine) return false;
    if (!scene_watch_start(g.watch, op, scene)) return false;
    if (!g.timer) {
        g.timer = new QTimer;
        g.timer->setInterval(SCENE_WATCH_PERIOD_MS);
        QObject::connect(g.timer, &QTimer::timeout, watch_tick);
    }
    g.check_scene = 0;
    if (op == WATCH_CALL) {
        history_scene_call_sent(scene);
        scene_call(engine(), scene);
    } else if (!scene_save(engine(), scene)) {
        // Another save is still pending, and its answer would be taken
        // for this one.
        g.watch.running = false;
        scene_finish(SCENE_TASK_SAVE, scene, false, "SAVE FAIL!");
        return true;
    }
    g.timer->start();
    return true;
}

bool start_by_index(SceneWatchKind op, int index) {
    const bool pending =
        op == WATCH_CALL ? pending_scene_call(engine()) : pending_scene_save(engine());
    if (g.watch.running || pending) return false;
    if (index >= 0 && index < SCENE_PAGE_ROWS) scene_page_select(index + 1);
    return start(op, index + 1);
}

} // namespace

void scene_ops_abandon() {
    if (g.timer) g.timer->stop();
    g.watch.running = false;
    g.check_scene = 0;
}

bool scene_start_call(int scene) {
    return start(WATCH_CALL, scene);
}

bool scene_start_save(int scene) {
    return start(WATCH_SAVE, scene);
}

bool scene_watch_running() {
    return g.watch.running;
}

bool call_scene_by_index(int index) {
    return ui_context().engine && start_by_index(WATCH_CALL, index);
}

bool save_scene_by_index(int index) {
    return ui_context().engine && start_by_index(WATCH_SAVE, index);
}

void scene_service_param(ParamId id, std::uint16_t value) {
    if (id != ID_SCENE_NUMBER || g.check_scene == 0) return;
    const int asked = g.check_scene;
    g.check_scene = 0;
    if (value == asked) param_request_all(*ui_context().store);
}

void scene_rename(int scene, const QString& text) {
    if (!ui_context().engine) return;
    set_scene_name(engine(), scene, text.toUtf8().constData());
    // The scene page shows the name as stored (cut to fit).
    ui_deliver_text(scene, scene_name(engine(), scene));
}

bool scene_key_lock() {
    return g.key_lock;
}

void set_scene_key_lock(bool on) {
    g.key_lock = on;
    scene_page_show_lock(on);
}

void scene_toggle_key_lock() {
    const bool was = g.key_lock;
    set_scene_key_lock(!was);
    if (ui_context().engine)
        send_text_set(engine(), was ? "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=OFF"
                                    : "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON");
}
