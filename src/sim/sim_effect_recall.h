// The effect buttons of the simulated mixer: a surface's write of identifier
// 5116 + channel (the button it chose, 1 .. 16) recalls that record of the
// effect memory into the channel's effect type, PARAM1 and PARAM2, and every
// surface hears the recalled words.
#pragma once

#include "sim/sim_mixer.h"

#include <cstdint>

// Bits of effect channels, bit k for channel k.
using SimEffectChannels = unsigned;

// The effect channel whose button word id is, or -1.
int sim_effect_button_channel(unsigned id);
// Recalls record `button` of the effect memory on the channel from the
// mixer's own words. False, with nothing changed, for a bad record.
bool sim_effect_recall(SimMixer& m, unsigned channel, std::uint16_t button);
// Reports the recalled words of the channels as changes: to the writer
// (out.reply) the type, PARAM1, PARAM2 and the button word; to the others,
// who heard the button word with the write, the first three.
void sim_effect_tell(const SimMixer& m, SimEffectChannels channels, const SimOut& out);
