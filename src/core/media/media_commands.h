// Commands to the media module (type-114 payloads of 3, 6 or 9 bytes). The
// user's commands (the 3-byte ones and playing a file) hold back the record
// stream and the scan supervision for MEDIA_MUTE_MS while the module acts on
// them; the scanner's own list and next-item queries do not.
#pragma once

#include "core/media/media_engine.h"

#include <cstdint>

// Hands one payload to the engine's sink as it is.
void send_media_command(MediaEngine& m, const std::uint8_t* payload, int n);

void media_select_player(MediaEngine& m, std::uint32_t now);
void media_select_recorder(MediaEngine& m, std::uint32_t now);
void media_select_bluetooth(MediaEngine& m, std::uint32_t now);
void media_select_usb_audio(MediaEngine& m, std::uint32_t now);
// input 0 optical, 2 coaxial.
void media_select_digital(MediaEngine& m, int input, std::uint32_t now);
void media_play(MediaEngine& m, std::uint32_t now);
void media_pause(MediaEngine& m, std::uint32_t now);
void media_previous(MediaEngine& m, std::uint32_t now);
void media_next(MediaEngine& m, std::uint32_t now);
void media_bt_play_pause(MediaEngine& m, std::uint32_t now);
void media_repeat(MediaEngine& m, std::uint32_t now);
void media_record_toggle(MediaEngine& m, std::uint32_t now);
// Resume with the cached play list (sent when the page adopts it).
void media_resume_cached(MediaEngine& m, std::uint32_t now);
void media_play_file(MediaEngine& m, std::uint32_t file, std::uint32_t now);

// The scanner's queries: list the folder with identifier folder (its first
// item comes back as a record); send the item after the item with index of
// the folder being listed.
void media_list_folder(MediaEngine& m, std::uint32_t folder);
void media_next_item(MediaEngine& m, int index);

// A sink that sends through the protocol engine (user: the Engine).
void media_send_to_engine(void* engine, const std::uint8_t* payload, int n);
