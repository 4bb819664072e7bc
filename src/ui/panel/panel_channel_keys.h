// The panel's keys that act on the selected channel: the channel of the
// editor on screen (input, effect or output), else the channel selected on
// the overview. Shortcuts open its editor at a control, switch its gate,
// compressor or EQ, reset its filter and EQ, or pass the 48V key on.
#pragma once

#include <cstdint>

// True when code is one of these keys (handled, or ignored for a family
// without that control).
bool panel_channel_key(int code, std::uint16_t value);
