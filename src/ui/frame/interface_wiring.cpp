/*
 * Connects the store's and the engine's hook slots to the interface and records both objects in
 * ui_context.
 */
#include "ui/frame/interface_wiring.h"

#include "core/i18n/i18n.h"
#include "core/protocol/engine.h"
#include "ui/frame/global_bar.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"
#include "ui/history/history_service.h"
#include "ui/media/media_service.h"
#include "ui/panel/panel_service.h"
#include "ui/scenes/scene_service.h"
#include "ui/settings/lock_dialog.h"
#include "ui/settings/network_page.h"
#include "ui/settings/password_dialog.h"
#include "ui/settings/reset_dialog.h"
#include "ui/settings/sys_page.h"
#include "ui/toolkit/overlays.h"

void interface_wire_store(ParamStore& store) {
    ui_context().store = &store;
    history_service_attach(store);
    store.hooks.user = nullptr;
    // A plain store notification goes to the page on screen and to the global bar, with flag 0.
    store.hooks.notify = [](void*, ParamId id, std::uint16_t value) {
        ui_deliver_param(id, value, 0);
        global_bar_level(id, value);
    };
    // A reported value reaches the scene service first, then the page with its origin as the flag,
    // then the bar.
    store.hooks.reported = [](void*, ParamId id, std::uint16_t value, int origin) {
        scene_service_param(id, value);
        ui_deliver_param(id, value, static_cast<std::uint8_t>(origin));
        global_bar_level(id, value);
    };
}

// Engine callbacks are capture-free lambdas that ignore their user pointer. After the fixed hooks,
// each service wires its own, and the password dialog close is set here directly.
void interface_wire_engine(Engine& engine) {
    UiContext& ui = ui_context();
    ui.engine = &engine;
    ui.names = &engine.channel_names;
    EngineHooks& h = engine.hooks;
    h.on_text = [](void*, int scene, const char* name) { ui_deliver_text(scene, name); };
    h.on_name = [](void*, int index, const char* name) { ui_deliver_name(index, name); };
    // set_link_indicator updates every link icon at once.
    h.online_changed = [](void*, bool online) { set_link_indicator(online); };
    h.toast = [](void*, const char* text, std::uint16_t colour, int ms, bool block) {
        show_toast(QString::fromUtf8(i18n_text(text)), colour, ms, nullptr, block);
    };
    // A foreign device: the notice stays, and blocks the interface.
    h.identity_failed = [](void*) {
        show_system_notice(QString::fromUtf8(i18n_text(IDENTITY_NOTICE)));
    };
    scene_service_wire(engine);
    media_service_wire(engine);
    sys_page_wire(engine);
    lock_dialog_wire(engine);
    network_page_wire(engine);
    reset_dialog_wire(engine);
    engine.hooks.password_dialog_close = [](void*) { close_password_dialog(); };
    panel_service_wire(engine);
}
