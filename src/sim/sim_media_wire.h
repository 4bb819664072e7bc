// The frames the simulated media module sends: status, play time and item
// records carried in chunks.
#pragma once

#include "sim/sim_media_state.h"
#include "sim/sim_mixer.h"

#include <cstdint>

// Where frames go: one or two sending functions (the second may be empty),
// as reply and others make every surface.
struct SimMediaSend {
    SimSendFn first = nullptr;
    SimSendFn second = nullptr;
    void* user = nullptr;
};

void sim_media_send_status(const SimMedia& md, const SimMediaSend& to);
void sim_media_send_play_time(const SimMedia& md, const SimMediaSend& to);
// The record of item (an index of the disk) of kind MEDIA_KIND_PLAYING or
// MEDIA_KIND_ITEM, at place index in its folder, into out (at least
// MEDIA_RECORD_MAX + 1 bytes); its length.
int sim_media_item_record(const SimMedia& md, int kind, int item, int index, std::uint8_t* out);
// The "no items" record of folder.
int sim_media_empty_record(const SimMedia& md, int folder, std::uint8_t* out);
// Record bytes as chunks, through to.
void sim_media_send_stream(const std::uint8_t* bytes, int n, const SimMediaSend& to);
// The same, each chunk held back ms by later.
void sim_media_send_stream_late(const std::uint8_t* bytes, int n, SimLaterFn later, void* user,
                                int ms);
