/*
 * Sets up the panel state and switches its fader layer. A valid layer change queues that layer's
 * fader positions, while an out-of-range layer is ignored.
 */
#include "core/panel/panel.h"

void panel_init(Panel& p, Engine& engine) {
    p.engine = &engine;
    p.hooks = {};
    p.layer = 0;
    queue_reset(p.positions);
    for (auto& w : p.indicators)
        w = 0;
    p.changed = 0;
    p.indicators_due = false;
    p.indicators_at = 0;
}

void panel_set_layer(Panel& p, int layer) {
    if (layer < 0 || layer >= PANEL_LAYERS) return;
    p.layer = layer;
    panel_queue_positions(p);
}
