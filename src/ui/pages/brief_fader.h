// Sends on faders ("brief_fader"): the channels as fader strips, the inputs
// on one panel and the stereo, effect and aux channels on a second, with the
// main pair at the side and the meter bridge below. Choosing an aux bus or
// an effect return turns the faders into every source's send to it.
#pragma once

#include "core/params/param_id.h"
#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_BRIEF_FADER;

class FaderStrip;
class GradButton;

// For tests and measuring tools.
enum BriefFaderPanel { FADER_PANEL_INPUTS, FADER_PANEL_SECOND, FADER_PANEL_SENDS };
// The channel strip of a channel code (the main pair's too) and the send
// strip of a source channel's code; null when none shows it.
FaderStrip* brief_fader_channel_strip(int code);
FaderStrip* brief_fader_send_strip(int code);
GradButton* brief_fader_page_button();
// The button of an aux bus (CH_BUS) or an effect return (CH_EFFECT).
GradButton* brief_fader_dest_button(ChannelType type, unsigned index);
int brief_fader_panel();
FaderStrip* brief_fader_selected();
// How many times every strip was redrawn from the store.
int brief_fader_refresh_count();
