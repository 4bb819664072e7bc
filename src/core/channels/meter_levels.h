// Where a channel's level meter comes from: the device reports meter levels
// as signed dB bytes packed two to a parameter word.
#pragma once

#include "core/params/param_store.h"

#include <cstdint>

inline constexpr int METER_NO_SIGNAL = -128;

// The compressor meters of the selected channel (identifier 57: 1 + input
// index, 35 + bus index, 0 none): the low byte is the compressor's input
// level (the channel's own meter), the high byte its output level after the
// make-up gain, both signed dB bytes; -128 in both while nothing is
// selected. The gain reduction is make-up gain + (input - output).
inline constexpr ParamId METER_COMP_ID = 2868;

struct MeterSource {
    ParamId id;
    bool high; // the high byte of the word, else the low byte
};

// Inputs: identifier 2 + index/2; buses: 2854 + index/2 (odd indices the
// high byte); effect returns: 2864 + index (low byte). False for others.
bool meter_source(ChannelType type, unsigned index, MeterSource* out);
// The signed dB byte of a source.
int meter_byte(const ParamStore& s, const MeterSource& src);
// The level shown for a channel. Bus meters after the fader add the bus's
// level (a fader at minus infinity silences the meter).
int meter_level(const ParamStore& s, ChannelType type, unsigned index, bool post_fader);
// The louder of the digital input's two halves.
int meter_level_digital_pair(const ParamStore& s);

// The meter bridge's 13 segments (0 .. 12) of a level in dB.
int meter_bridge_segment(int level_db);
// The bridge bar after one refresh: it rises at once and falls by at most
// one segment (10 units of 0 .. 120).
int meter_bridge_step(int current, int segment);
