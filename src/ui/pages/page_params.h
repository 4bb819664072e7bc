// What every page uses to read and write the store: writes go through the
// link rules, and the names are the channel table's.
#pragma once

#include "core/params/param_id.h"

#include <QString>

#include <cstdint>

struct ParamStore;

ParamStore* page_store(); // null before the interface has a store
std::uint16_t page_get(ParamId id);
// The value a reset brings back (the preset image's).
std::uint16_t page_default(ParamId id);
// A write that follows stereo links and groups; notify false keeps the page
// from hearing it back.
void page_write(ParamId id, std::uint16_t value, bool notify = true);
// Writes 1 when the value is 0 and 0 otherwise.
void page_toggle(ParamId id);
// A fader position in dB as the level word it sets, the word's switches kept.
std::uint16_t page_level_word(ParamId id, float db);
// Solo on or off: both solo words (where the family has two) take level
// 0 dB or nothing, their switches kept. The main buses solo through one word
// each (left the first, right the second); their other word is cleared
// without a notification.
void page_write_solo(ChannelType type, unsigned index, bool on);
// The solo word that shows whether a channel is soloed.
ParamId page_solo_id(ChannelType type, unsigned index);
QString page_channel_name(ChannelType type, unsigned index);
