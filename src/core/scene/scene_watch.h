// The watch over one scene call or save, ticked every 100 ms: the busy
// overlay appears on the fifth tick without an answer, and the fiftieth
// (5 s) gives up. While it runs, no other call or save starts.
#pragma once

enum SceneWatchKind { WATCH_CALL, WATCH_SAVE };

enum SceneWatchStep {
    WATCH_WAIT,
    WATCH_SHOW_BUSY, // show "CALLING SCENE %d..." / "SAVING TO SCENE %d..."
    WATCH_SUCCESS,   // the device confirmed: the watch has ended
    WATCH_FAIL,      // no confirmation in 5 s: the watch has ended
};

inline constexpr int SCENE_WATCH_PERIOD_MS = 100;
inline constexpr int SCENE_WATCH_BUSY_TICK = 4;
inline constexpr int SCENE_WATCH_FAIL_TICK = 49;

struct SceneWatch {
    bool running = false;
    SceneWatchKind op = WATCH_CALL;
    int scene = 0;
    int ticks = 0;
};

// False, changing nothing, while a watch runs.
bool scene_watch_start(SceneWatch& w, SceneWatchKind op, int scene);
// One tick: done tells whether the device has confirmed, busy_shown whether
// the overlay is up already.
SceneWatchStep scene_watch_tick(SceneWatch& w, bool done, bool busy_shown);
