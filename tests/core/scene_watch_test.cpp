#include "core/scene/scene_watch.h"

#include <gtest/gtest.h>

namespace {

// Ticks until the watch ends or n ticks passed; the tick of each step.
struct WatchRun {
    int busy_at = -1;
    int end_at = -1;
    SceneWatchStep end = WATCH_WAIT;
};

WatchRun run(SceneWatch& w, int confirm_at, int n = 100) {
    WatchRun r;
    for (int i = 0; i < n && w.running; ++i) {
        const SceneWatchStep s = scene_watch_tick(w, i >= confirm_at, r.busy_at >= 0);
        if (s == WATCH_SHOW_BUSY) r.busy_at = i;
        if (s == WATCH_SUCCESS || s == WATCH_FAIL) {
            r.end = s;
            r.end_at = i;
        }
    }
    return r;
}

TEST(SceneWatch, BusyOnTheFifthTickSuccessWhenConfirmedFailureOnTheFiftieth) {
    struct Case {
        int confirm_at; // tick at which the device has confirmed
        int busy_at, end_at;
        SceneWatchStep end;
    } cases[] = {
        {3, -1, 3, WATCH_SUCCESS},  // 300 ms: never the overlay
        {20, 4, 20, WATCH_SUCCESS}, // 2 s: the overlay first
        {1000, 4, 49, WATCH_FAIL},  // never: 5 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.confirm_at);
        SceneWatch w;
        ASSERT_TRUE(scene_watch_start(w, WATCH_CALL, 3));
        const WatchRun r = run(w, c.confirm_at);
        EXPECT_EQ(r.busy_at, c.busy_at);
        EXPECT_EQ(r.end_at, c.end_at);
        EXPECT_EQ(r.end, c.end);
        EXPECT_FALSE(w.running);
    }
}

TEST(SceneWatch, ASecondOperationIsRefusedWhileOneRuns) {
    SceneWatch w;
    ASSERT_TRUE(scene_watch_start(w, WATCH_SAVE, 5));
    EXPECT_FALSE(scene_watch_start(w, WATCH_CALL, 3));
    EXPECT_EQ(w.op, WATCH_SAVE);
    EXPECT_EQ(w.scene, 5);
    run(w, 2);
    EXPECT_TRUE(scene_watch_start(w, WATCH_CALL, 3));
    EXPECT_EQ(w.ticks, 0);
}

} // namespace
