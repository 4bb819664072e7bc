// How a page moves the user elsewhere: the editor of a channel, the player,
// another bank. The only part of the frame a page includes besides page.h;
// it names no page.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

void open_editor(ChannelType type, unsigned index);
void close_editor(int code);
void show_player(std::int32_t arg);
// The settings page with one of its sections (a page id of its menu), or
// with the section it showed last for 0.
void show_setting(int section);

int current_bank();
// Tells the pages on screen a channel's new name, as the device's name
// notifications do (a rename made on this surface).
void announce_channel_name(int code, const char* text);
// Makes a bank current (and the physical panel's layer with it).
void set_current_bank(int bank);
