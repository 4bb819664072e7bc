#include "ui/panel/panel_service.h"

#include "core/panel/panel.h"
#include "core/protocol/engine.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/history/history_service.h"
#include "ui/settings/phones_level.h"

namespace {

struct PanelService {
    Panel panel;
    void (*online_changed)(void* user, bool online) = nullptr;
};

PanelService g;

// The overview bar and the editor container change the bank, scene calls
// from anywhere change the scene: the faders and lamps follow on the next
// sender pass.
void follow_surface() {
    if (current_bank() != g.panel.layer) panel_set_layer(g.panel, current_bank());
    panel_refresh_indicators();
}

} // namespace

Panel& panel_service() {
    return g.panel;
}

void panel_refresh_indicators() {
    panel_show_scene(g.panel, param_get(*g.panel.engine->store, ID_SCENE_NUMBER));
}

void panel_select_layer(int layer) {
    if (layer < 0 || layer >= PANEL_LAYERS) return;
    set_current_bank(layer);
    close_editor(-1); // the overview with that bank and no channel
    panel_set_layer(g.panel, layer);
    panel_refresh_indicators();
}

void panel_service_wire(Engine& engine) {
    panel_init(g.panel, engine);
    g.panel.layer = current_bank();
    g.panel.hooks.key = [](void*, std::uint16_t value) { panel_key(value); };
    g.panel.hooks.encoder = [](void*, int encoder, int step) { ui_deliver_encoder(encoder, step); };
    g.panel.hooks.phones_level = [](void*) { show_phones_level(false); };
    EngineHooks& h = engine.hooks;
    h.panel_input = [](void*, const std::uint8_t* pairs, int n) {
        history_input_turn(true); // a fader's moves and an encoder's steps join
        panel_input(g.panel, pairs, n);
    };
    h.panel_ack = [](void*, const std::uint8_t* pairs, int n) { panel_ack(g.panel, pairs, n); };
    h.panel_queue_position = [](void*, ParamId id) { panel_queue_position(g.panel, id); };
    h.panel_send = [](void*) {
        follow_surface();
        panel_send(g.panel);
    };
    h.panel_cancel = [](void*) { panel_cancel_all(g.panel); };
    h.read_finished = [](void*) {
        panel_refresh_indicators();
        panel_resend_indicators(g.panel);
        panel_queue_positions(g.panel);
    };
    // Lamp words are never acknowledged: a reconnect gets all of them again.
    g.online_changed = h.online_changed;
    h.online_changed = [](void* user, bool online) {
        if (g.online_changed) g.online_changed(user, online);
        if (online) panel_resend_indicators(g.panel);
    };
    ParamHooks& s = engine.store->hooks;
    s.panel_level = [](void*, ParamId id, std::uint16_t) { panel_queue_position(g.panel, id); };
}
