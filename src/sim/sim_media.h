// The simulated mixer's media module: it plays the files of a simulated USB
// disk, records, and stands for a Bluetooth, USB-audio or digital input. It
// sends every surface a status frame each second and at every change, and
// the play time each second while it plays; it answers the type-114
// commands of any surface, the folder listing with item records (split into
// chunks) to the surface that asked, through the fault switches. One surface
// at a time owns it: the one that claims it (its own word 5212) while no
// other does; every surface hears the owner's identity (5204 to 5207).
#pragma once

#include "sim/sim_media_state.h"
#include "sim/sim_mixer.h"
#include "sim/sim_options.h"

#include <cstdint>
#include <string>

inline constexpr ParamId SIM_MEDIA_OWNER = 5204; // four words; bit 15 of the first: owned
inline constexpr int SIM_MEDIA_OWNER_WORDS = 4;
inline constexpr ParamId SIM_MEDIA_CLAIM = 5212; // kept per connection
inline constexpr std::uint32_t SIM_MEDIA_STATUS_MS = 1000;

// The module if the options fit one, with the disk they name (--usb or
// --usb-files) plugged in; none and unplugged without either. False, with a message in error, when
// the folder cannot be read.
bool sim_media_init(SimMedia& md, const SimOptions& o, std::string& error);

// A type-114 command (its payload) from the surface out replies to.
void sim_media_handle(SimMixer& m, const std::uint8_t* payload, int n, std::uint32_t now,
                      const SimOut& out);
// The surface with view v wrote its claim word (stored already): it takes the
// module when nobody owns it, or gives it up; every surface hears the owner.
void sim_media_claim(SimMixer& m, const SimView& v, const SimOut& out);
// The surface with view v went away: what it owned is free again.
void sim_media_forget(SimMixer& m, const SimView& v, SimSendFn everyone, void* user);
// Time passing: a file that ends gives way to the next, the status and play
// time frames fall due (none while silent).
void sim_media_tick(SimMixer& m, std::uint32_t now, SimSendFn everyone, void* user);

// The standard-input side. The disk plugged in or pulled out, Bluetooth
// paired or not (toggled; returns the new state), silence for seconds (0
// ends it); each tells every surface at once.
void sim_media_plug(SimMixer& m, bool in, std::uint32_t now, SimSendFn everyone, void* user);
bool sim_media_bt_pair(SimMixer& m, std::uint32_t now, SimSendFn everyone, void* user);
void sim_media_silence(SimMixer& m, int seconds, std::uint32_t now);
