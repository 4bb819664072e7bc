// Pages shown through the control port: by the name they are registered
// under, the way the navigation shows them.
//
//   brief_channel [CODE]   the channel overview with the bank of channel CODE
//                          (0 to 63; none or -1: the current bank)
//   edit_cont CODE         the editor of channel CODE
//   edit_input N, edit_efx N, edit_output N, edit_dca N
//                          the editor of channel N (0-based) of that family
//   player [ARG]           the media player
#pragma once

#include <cstdint>

// Null when the page is shown, else why not.
const char* osc_show_page(const char* name, std::int32_t arg, bool has_arg);
// The name of the innermost page on screen, "" before the frame exists.
const char* osc_page_on_screen();
