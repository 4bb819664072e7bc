// Choosing an effect on one of the four effect channels: the sixteen effect
// buttons of a channel and the types they stand for, the effect parameter
// memory a button recalls, and the tap tempo of the delay effects.
//
// Channels 0 and 2 offer types 1 .. 16, channels 1 and 3 types 17 .. 32
// (the channel's half); button n stands for the n-th type of the half.
#pragma once

#include "core/params/param_store.h"

#include <cstdint>

inline constexpr int EFFECT_BUTTON_COUNT = 16;

// One record of the effect parameter memory: the effect number within the
// channel's half (1 .. 16) and the two parameter values it recalls.
struct EffectRecord {
    int number;
    int param1;
    int param2;
};

// Record n (1 .. 16) of the effect parameter memory of effect channel
// `channel` (0 .. 3): channel 1 reads the block that starts at 5378, the
// other three the block at 5217. False, with *out untouched, when n or the
// channel is out of range or the record is bad: its number outside 1 .. 16,
// PARAM1 past the maximum of the type it names on this channel, PARAM2 past
// 100.
bool effect_memory_record(const ParamStore& s, unsigned channel, int n, EffectRecord* out);
// The same over a whole table of PARAM_COUNT parameter words.
bool effect_memory_record_in(const std::uint16_t* values, unsigned channel, int n,
                             EffectRecord* out);

// The type button n (1 .. 16) stands for on a channel; 0 when n or the
// channel is out of range.
int effect_type_of_button(unsigned channel, int n);
// The button (1 .. 16) of a type on a channel; 0 when the type is not of the
// channel's half.
int effect_button_of_type(unsigned channel, int type);
// The type a channel shows for a stored type word: the word when it is of
// the channel's half, else 0 (undefined).
int effect_type_shown(unsigned channel, int type);

// Whether the type has a tap tempo on the channel: the echoes and delays of
// the channel's half (6 .. 10 and 22 .. 25).
bool effect_has_tap(unsigned channel, int type);
// PARAM1 for the interval between two taps, or -1 when nothing is to be
// written: an interval past 999 ms only starts a new measurement, and a type
// without tap tempo takes none. The interval is held to 675 ms for the
// delays and 340 ms for the vocal echoes, the PARAM1 maxima of those types.
int effect_tap_param1(unsigned channel, int type, std::uint32_t interval_ms);
