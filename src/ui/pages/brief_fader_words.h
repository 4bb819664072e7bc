// The words the strips of the fader page stand for. A channel strip is a
// channel's level; a send strip is the send of a source channel to the
// chosen aux bus or effect return. The digital pair is shown as input 32:
// its send is read from the word the mixer keeps it in (input 33's when the
// send follows the right half), always written as input 32's so that the
// store shares it out by the pair's link mode, and its L and R buttons set
// that link mode.
#pragma once

#include "core/params/channel_code.h"

#include <cstdint>

// Bit 15 of a send word: the send is taken before the fader (PRE).
inline constexpr std::uint16_t SEND_PRE_FADER = 0x8000;

// Where the faders send: an aux bus (0..13) or an effect return (0..3);
// type 0 while the faders are the channels' levels.
using FaderDest = ChannelRef;

// The send of src to dest as src's own identifier; ID_UNDEF when src has
// no such send.
ParamId fader_send_id(ChannelRef src, FaderDest dest);
// The word that holds that send's value, the one its strip shows.
ParamId fader_send_shown_id(ChannelRef src, FaderDest dest);
// True when id is a send to dest; src is the channel whose strip shows it
// (input 33's sends are input 32's strip).
bool fader_send_source(ParamId id, FaderDest dest, ChannelRef* src);

// Writes of a send, each skipped when the shown word would not change; the
// level keeps the word's switch bits.
void fader_send_set_level(ChannelRef src, FaderDest dest, float db);
void fader_send_set_pre(ChannelRef src, FaderDest dest, bool pre);
void fader_send_to_default(ChannelRef src, FaderDest dest);
// Steps the level along the send law, one step per count.
void fader_send_step(ChannelRef src, FaderDest dest, int steps);

// The digital pair's aux sends have a link mode: L, R or both.
bool fader_send_has_sides(ChannelRef src, FaderDest dest);
struct SendSides {
    bool left = true;
    bool right = true;
};
// The halves a send feeds as the buttons show them (mode 0 feeds both).
SendSides fader_send_sides(FaderDest dest);
// Sets the link mode (neither side means both) and shares the send's value
// out to the halves by the new mode.
void fader_send_set_sides(ChannelRef src, FaderDest dest, SendSides sides);
// The identifiers that hold the link modes.
bool fader_send_is_mode_id(ParamId id);

// A channel's level: set from a fader position, back to its default, or
// stepped along the fader law.
void fader_level_set(ChannelRef ch, float db);
void fader_level_to_default(ChannelRef ch);
void fader_level_step(ChannelRef ch, int steps);
