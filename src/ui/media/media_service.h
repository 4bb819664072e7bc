// The mixer's media module as the program sees it: the one MediaEngine (about
// 2.7 MB, in static storage), fed with the protocol engine's media frames
// and ticks and sending its commands through it. Works from start-up,
// whether or not the player page was ever shown; the page registers its
// callbacks.
#pragma once

#include "core/media/media_engine.h"

#include <cstdint>

struct Engine;

// Initialises the media engine (nothing heard, no scan) and sets the
// engine's media hooks. Called once per protocol engine.
void media_service_wire(Engine& engine);

MediaEngine& media_engine();
// The media engine's own log level (the host's -media-log option).
void media_service_set_log_level(int level);
// The clock the media engine runs on: the protocol engine's.
std::uint32_t media_now();

// The callbacks of whoever follows the module (the player page); the media
// engine calls them from the protocol engine's pass.
void media_service_set_callbacks(const MediaCallbacks& cb);

// The panel's play/pause key: Bluetooth's own play/pause for the Bluetooth
// source, play or pause for the USB player, nothing for other sources.
void media_play_pause_key();
