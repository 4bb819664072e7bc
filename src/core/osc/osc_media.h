// The media module through the control port: what a user does on the
// player page, and what plays.
//   /vorne32/media/source WORD     player (USB disk), recorder, bluetooth or
//                                  digital (the coaxial input)
//   /vorne32/media/play, pause, stop, next, previous
//   /vorne32/media/file PATH       a file of the player's lists, "FOLDER/NAME"
//   /vorne32/media/record start|stop
//   /vorne32/media/status          source, state, file number, file count,
//                                  file name, elapsed and length in seconds
// A command is answered on its address with "sent" when it left for the
// module, or "already" when the module is in that state; the status frames
// that follow tell what the module did. Commands are refused while the
// link is down, before the module was heard, and while another surface
// owns the module. The module has no stop of its own: stop pauses the
// player or Bluetooth and ends a recording.
#pragma once

#include "core/osc/osc_address.h"
#include "core/osc/osc_message.h"

#include <cstdint>

struct OscServer;

void osc_media(OscServer& server, const OscMessage& m, OscMediaAction action, std::uint32_t now);
