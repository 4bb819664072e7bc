// What every page reads: the parameter store, the device's channel names
// and the link state. Set once by the host at start-up.
#pragma once

#include "core/channels/channel_table.h"
#include "core/params/param_store.h"

struct Engine;

struct UiContext {
    ParamStore* store = nullptr;
    Engine* engine = nullptr;
    const ChannelNameTable* names = nullptr;
    bool online = false;
    bool factory_access = false; // the factory page is offered
    // Device discovery: held to this adapter when not empty; the port
    // devices answer on.
    const char* discover_adapter = "";
    std::uint16_t discovery_port = 8086;
};

UiContext& ui_context();
