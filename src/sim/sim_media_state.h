// What the simulated media module holds: its disk, the source it plays,
// where it is in the play order, Bluetooth, and its fault switches.
#pragma once

#include "core/media/media_engine.h"
#include "sim/sim_media_disk.h"
#include "sim/sim_media_fault.h"

#include <cstdint>

struct SimMedia {
    bool fitted = false; // without a module, nothing below is used
    SimDisk disk;
    bool plugged = false;
    int source = MEDIA_SOURCE_UDISK;
    int play_state = MEDIA_STOPPED;
    int digital_input = 0; // 0 optical, 2 coaxial
    bool bt_paired = false;
    bool bt_playing = false;
    bool repeat_one = false;
    int current = 0;             // place in the disk's play order
    std::uint32_t position = 0;  // ms into the current file
    std::uint32_t recorded = 0;  // ms of the recording under way
    int listing = -1;            // the folder being listed, an item of the disk
    std::uint32_t last_tick = 0; // when time last moved on
    std::uint32_t next_status = 0;
    std::uint32_t next_play_time = 0;
    std::uint32_t silent_until = 0;
    bool silent = false;
    SimMediaFaults faults;
};
