// Changes of the media state, each told to the page once: by a status frame,
// or by the return to idle when the module falls silent.
#pragma once

#include "core/media/media_engine.h"

// Status byte 0. A disk or USB audio appearing or going is told once; a disk
// going ends a running scan first (SCAN_DISK_GONE).
void media_set_device(MediaEngine& m, int device_state);
void media_set_source(MediaEngine& m, int source);
void media_set_bluetooth(MediaEngine& m, bool connected, bool playing);
void media_set_play_state(MediaEngine& m, int state);

// Stopped, no source, Bluetooth off, no disk.
void media_go_idle(MediaEngine& m);
