// The ROUTE panel of the channel overview bound to the selected channel: its
// title, the names of the buses and returns its rows feed, and one slider
// per send (AUX, FX and MAIN rows) that writes the send's level.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class RoutePanel;
class QWidget;

RoutePanel* overview_route_create(QWidget* parent);
// Binds the panel to a channel code, or to nothing with -1. The panel shows
// only when shown is true and the channel has sends (not a bus).
void overview_route_bind(int code, bool shown);
// Moves the row of a send of the bound channel (the digital input's rows also
// follow its right half); false for other identifiers.
bool overview_route_param(ParamId id, std::uint16_t value);
// A channel got a new name: the title or the row names follow.
void overview_route_renamed(ChannelType type, unsigned index);
