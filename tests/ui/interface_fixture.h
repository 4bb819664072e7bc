// The interface as the program builds it, for the tests and tools that drive
// it: the main frame built into a shown 1280 x 800 root with the start pages.
// The store and engine are wired to it with interface_wiring.h, as the
// program wires them.
#pragma once

#include "core/params/param_store.h"
#include "ui/frame/interface_wiring.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"
#include "ui/registry/page_registry.h"

#include <QWidget>

inline void interface_build(QWidget& root) {
    page_registry_init_built();
    root.resize(1280, 800);
    main_frame_create(&root);
    root.show();
    main_frame_show_start_pages();
}
