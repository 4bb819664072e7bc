/*
 * Counts ticks of a scene call or save until the device confirms it or the time runs out.
 */
#include "core/scene/scene_watch.h"

bool scene_watch_start(SceneWatch& w, SceneWatchKind op, int scene) {
    if (w.running) return false;
    w = {true, op, scene, 0};
    return true;
}

SceneWatchStep scene_watch_tick(SceneWatch& w, bool done, bool busy_shown) {
    if (!w.running) return WATCH_WAIT;
    // n is the count before this tick, so the fifth tick sees n equal to 4.
    const int n = w.ticks++;
    if (done) {
        w.running = false;
        return WATCH_SUCCESS;
    }
    if (n == SCENE_WATCH_BUSY_TICK && !busy_shown) return WATCH_SHOW_BUSY;
    if (n >= SCENE_WATCH_FAIL_TICK) {
        w.running = false;
        return WATCH_FAIL;
    }
    return WATCH_WAIT;
}
