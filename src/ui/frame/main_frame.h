// The tree of frames built at start-up (main frame, home page, overview
// container, editor container), the navigation entry points, and how keys,
// encoder turns, parameter changes and names reach the page on screen.
#pragma once

#include "core/params/param_id.h"
#include "ui/frame/navigation.h"
#include "ui/frame/page.h"

#include <cstdint>

// Builds the main frame inside root (which the overlays cover too).
void main_frame_create(QWidget* root);
PageFrame* main_frame();
// Puts the optional global bar at the top of the main frame.
void main_frame_add_global_bar();
// The start-up pages: the player (so that it follows the media state from
// the start), then the channel overview of bank 0.
void main_frame_show_start_pages();

// The page current in the main frame's area (the home page), or null.
const PageDesc* current_page(PageFrame** obj);

// The link icons of the overview bar and the editor header.
void set_link_indicator(bool online);
// The link's counts beside the overview's link icon (link_counts.h), or
// null before the overview exists.
QWidget* overview_link_counts();

// Delivery to the page on screen; the containers forward to their own
// current page.
void ui_deliver_param(std::uint16_t id, std::uint16_t value, std::uint8_t flag);
void ui_deliver_name(int channel_code, const char* text);
void ui_deliver_text(int index, const char* data);
void ui_deliver_key(int key);
void ui_deliver_encoder(int encoder, int delta);

// The descriptors this module owns.
extern const PageDesc PAGE_DESC_HOME;
extern const PageDesc PAGE_DESC_BRIEF_CONT;
