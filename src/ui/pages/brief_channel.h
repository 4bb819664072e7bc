// The channel overview ("brief_channel"): a card per channel of the current
// bank (or the eight DCA strips), the main section and the meter bridge.
// Every control writes one parameter; every reported change moves the
// control that shows it.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_BRIEF_CHANNEL;

class ChannelCard;
class RoutePanel;
// For tests: the card showing a channel code (null when none), the bank on
// screen, and the phantom-power question.
ChannelCard* brief_card_of(int code);
int brief_shown_bank();
QWidget* brief_phantom_overlay();
QWidget* brief_main_section();
RoutePanel* brief_route_panel();
