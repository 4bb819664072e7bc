/*
 * Shows scene outcomes to the user and passes them to one registered listener. Busy texts and
 * toast texts are translated through i18n_text before they appear. The listener always gets the
 * untranslated key. The listener lives in a file-local struct, so a second scene_set_done_cb
 * replaces the first.
 */
#include "ui/scenes/scene_notice.h"

#include "core/i18n/i18n.h"
#include "core/scene/scene_transfer.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/overlays.h"

namespace {

constexpr int OP_TOAST_MS = 1000;
constexpr int FILE_TOAST_MS = 2000;

struct Listener {
    SceneDoneCb cb = nullptr;
    void* user = nullptr;
} g;

} // namespace

void scene_set_done_cb(SceneDoneCb cb, void* user) {
    g = {cb, user};
}

void scene_busy_show(const char* format, int scene) {
    busy_show_text(QString::asprintf(i18n_text(format), scene), ui_color::WHITE);
}

void scene_busy_progress(const char* format, int scene, int chunks) {
    busy_show_text(QString::asprintf(i18n_text(format), scene) +
                       QString::asprintf("\n%d / %d", chunks, SCENE_CHUNKS),
                   ui_color::WHITE);
}

void scene_busy_fail(const char* text) {
    busy_show_text(QString::fromUtf8(i18n_text(text)), ui_color::FAILURE);
}

bool scene_busy_shown() {
    return busy_overlay() && busy_overlay()->isVisible();
}

void scene_busy_hide() {
    // Before the overlay exists there is nothing to hide, and busy_label is not touched.
    if (!busy_overlay()) return;
    busy_label()->clear();
    busy_overlay()->hide();
}

void scene_report(SceneTask task, int scene, bool ok, const char* text) {
    // With no callback registered, the outcome is dropped.
    if (g.cb) g.cb(g.user, task, scene, ok, text);
}

void scene_finish(SceneTask task, int scene, bool ok, const char* text) {
    // Only export and import count as file tasks; a compare gets the 1000 ms toast, like a call or
    // save.
    const bool file = task == SCENE_TASK_EXPORT || task == SCENE_TASK_IMPORT;
    show_toast(QString::fromUtf8(i18n_text(text)), ok ? ui_color::SUCCESS : ui_color::FAILURE,
               file ? FILE_TOAST_MS : OP_TOAST_MS);
    scene_report(task, scene, ok, text);
}

void scene_refuse(SceneTask task, int scene, const char* text, int ms) {
    show_toast(QString::fromUtf8(i18n_text(text)), ui_color::FAILURE, ms, nullptr, true);
    scene_report(task, scene, false, text);
}
