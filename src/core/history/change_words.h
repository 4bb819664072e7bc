// A change of a value in words, as the screens show it: "CH3 fader -10.0dB
// -> -4.5dB", "AUX2 mute off -> on". For the undo history, the compare of a
// scene and the list of values the link lost. Never allocates.
#pragma once

#include "core/channels/channel_table.h"
#include "core/params/param_store.h"

#include <cstddef>
#include <cstdint>

// The channel and the setting: "CH3 fader", "FX1 eq 2 gain", "ID 5110" for
// an identifier of no channel setting. With the device's channel names, a
// channel named there reads "CH3 (Vocal) fader".
void change_words_name(unsigned id, char* out, std::size_t cap,
                       const ChannelNameTable* names = nullptr);
// A value of id as shown: a mute "on" or "off", a switch "on" or "off", a
// level "-10.0dB".
void change_words_value(const ParamStore& s, unsigned id, std::uint16_t raw, char* out,
                        std::size_t cap);
// "NAME BEFORE -> AFTER".
void change_words(const ParamStore& s, unsigned id, std::uint16_t before, std::uint16_t after,
                  char* out, std::size_t cap, const ChannelNameTable* names = nullptr);

// A write the link lost: the setting, the value this surface wanted, and the
// value the mixer holds ("?" until it reported one): "CH10 fader 10.0dB
// (mixer: -10.0dB)".
void change_words_lost(const ParamStore& s, unsigned id, char* out, std::size_t cap,
                       const ChannelNameTable* names = nullptr);
