// A scene call or save from the panel blinks the scene's lamp, one change
// every 200 ms, while the call or save runs (25 changes at most). The
// panel's keys wait until it ends, so that a second press cannot call or
// save again on top of the first.
#pragma once

inline constexpr int SCENE_BLINK_CHANGES = 25;
inline constexpr int SCENE_BLINK_MS = 200;

void panel_scene_blink_start(int scene);
bool panel_scene_blink_running();
