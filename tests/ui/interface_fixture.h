// The interface as the program builds it, for the tests and tools that drive
// it: a store whose page notifications reach the page on screen, and the main
// frame built into a shown 1280 x 800 root with the start pages.
#pragma once

#include "core/params/param_store.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"

#include <QWidget>

// The pages read and write this store; what it shows goes to the page on
// screen. Set before an engine takes the store's hooks.
inline void interface_use_store(ParamStore& store) {
    ui_context().store = &store;
    store.hooks.notify = [](void*, ParamId id, std::uint16_t v) { ui_deliver_param(id, v, 0); };
}

inline void interface_build(QWidget& root) {
    page_registry_init_built();
    root.resize(1280, 800);
    main_frame_create(&root);
    root.show();
    main_frame_show_start_pages();
}
