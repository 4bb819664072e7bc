// What every page reads: the parameter store, the device's channel names
// and the link state. Set once by the host at start-up.
#pragma once

#include "core/channels/channel_table.h"
#include "core/params/param_store.h"

struct UiContext {
    ParamStore* store = nullptr;
    const ChannelNameTable* names = nullptr;
    bool online = false;
};

UiContext& ui_context();
