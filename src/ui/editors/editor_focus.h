// The panel's slot shortcuts into the channel editor on screen. A slot names
// a control of the edited channel's family; the slots each editor answers:
//   input   2 the GATE page, 8 GAIN, 11 PAN, 39 the COMP page, 40..43 the
//           compressor's cells, 46 the PEQ page, 49 and 51 the filter
//           frequencies, 53 57 61 65 the band frequencies
//   bus     78 the COMP page, 79..82 the compressor's cells, 87 the PEQ
//           page, 90 and 92 the filter frequencies, 94 + 4b the band
//           frequencies
//   effect  203 the PEQ page, 206 and 208 the filter frequencies, 210 214
//           218 222 the band frequencies
// A switch's slot (gate and compressor ON) gives the value fader back to the
// level: a switch has no value for it. The PEQ switch leaves it as it was.
#pragma once

// The panel's slot shortcuts: the editor on screen shows the sub-page
// that holds slot's control and makes it the value focus, as if tapped.
// False when no editor is on screen or it has no such slot.
bool editor_focus_slot(int slot);
