// What the scene operations show and tell: the busy overlay's texts, the
// toasts, and the outcome for whoever registered for it (scene_set_done_cb).
// Texts are the English keys; they pass through the language table here.
#pragma once

#include "ui/scenes/scene_service.h"

#include <cstdint>

// The overlay in front with white text: format holds one %d, the scene.
void scene_busy_show(const char* format, int scene);
// The same with a second line, "chunks / 99".
void scene_busy_progress(const char* format, int scene, int chunks);
// The overlay's text turns red.
void scene_busy_fail(const char* text);
bool scene_busy_shown();
// Hides the overlay and clears its text.
void scene_busy_hide();

// Stop a watched call or save, or a transfer, without a word: the session
// with the mixer it belonged to has ended.
void scene_ops_abandon();
void scene_files_abandon();

// Tells the outcome only.
void scene_report(SceneTask task, int scene, bool ok, const char* text);
// A toast (green for ok, red otherwise, touches pass through; 1000 ms for
// calls and saves, 2000 ms for files), then the outcome.
void scene_finish(SceneTask task, int scene, bool ok, const char* text);
// A red toast that blocks touches, for a file refused before any transfer,
// then the outcome.
void scene_refuse(SceneTask task, int scene, const char* text, int ms);
