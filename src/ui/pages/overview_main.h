// The main section of the channel overview: the "MAIN" label that opens the
// main bus editor, LINK L&R, and for main left and right an M and an S
// button, a fader and its value.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class QWidget;

QWidget* overview_main_create(QWidget* parent);
// Shows a reported value; false when the identifier is not the section's.
bool overview_main_param(ParamId id, std::uint16_t value);
// Every value the section shows, re-read from the store.
void overview_main_refresh();
