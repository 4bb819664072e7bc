/*
 * Blinks one scene lamp from a single lazily created timer owned by the top layer, using one
 * shared state of scene and change count. Each step flips the lamp, and the timer stops after
 * SCENE_BLINK_CHANGES steps or once the scene watch ends. panel_refresh_indicators then sets the
 * lamps back from the store.
 */
#include "ui/panel/panel_scene_blink.h"

#include "core/panel/panel.h"
#include "ui/panel/panel_service.h"
#include "ui/scenes/scene_service.h"
#include "ui/toolkit/overlays.h"

#include <QPointer>
#include <QTimer>

namespace {

struct Blink {
    QPointer<QTimer> timer;
    int scene = 0;
    int changes = 0;
} g;

void step() {
    Panel& p = panel_service();
    const int lamp = PANEL_SCENE_INDICATOR + g.scene;
    panel_set_indicator(p, lamp, !panel_indicator(p, lamp));
    if (++g.changes < SCENE_BLINK_CHANGES && scene_watch_running()) return;
    g.timer->stop();
    panel_refresh_indicators();
}

} // namespace

void panel_scene_blink_start(int scene) {
    if (!g.timer) {
        if (!ui_top_layer()) return;
        g.timer = new QTimer(ui_top_layer());
        QObject::connect(g.timer, &QTimer::timeout, step);
    }
    // A new start resets the count, so a second scene takes over the one timer.
    g.scene = scene;
    g.changes = 0;
    g.timer->start(SCENE_BLINK_MS);
}

bool panel_scene_blink_running() {
    // Done the moment the call or save is; the lamp steadies at its next step.
    return g.timer && g.timer->isActive() && scene_watch_running();
}
