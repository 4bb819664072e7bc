// The mixer's own control panel on the interface's side: one panel served
// over the device link, its keys reaching the pages and shortcuts, its
// layer following the overview's bank, its lamps following the store.
#pragma once

#include <cstdint>

struct Engine;
struct Panel;

// The engine's panel hooks, the full-read and up-edge resends, and the
// store's level and refresh hooks. After interface_wire_store and the
// other services (the up-edge hook is chained, not replaced).
void panel_service_wire(Engine& engine);
Panel& panel_service();

// A key value of the panel (code, held-down bit, second-function bit).
void panel_key(std::uint16_t value);
// The layer the faders show (0 to 4): the current bank follows, the
// overview shows it with no channel, positions and lamps are refreshed.
void panel_select_layer(int layer);
// The lamps recomputed from the store (the current scene's key).
void panel_refresh_indicators();
