// Copying every setting of one channel onto another of the same family: the
// copy page, the quick copy of the editors and LINK L&R of the overview.
// Each write goes through param_set_linked, so the device receives it like a
// change made by hand.
#pragma once

#include "core/params/param_store.h"

// Inputs 0..31: slots 0..71, then the source's mute, phantom and DCA group
// memberships. A linked target keeps its own pan and sends. Nothing happens
// when target equals source or the target is the linked partner of the
// source. Returns whether anything was written.
bool copy_input_channel(ParamStore& s, unsigned target, unsigned source);
// Buses 0..17: slots 72..180 and the group memberships. Main left onto main
// right carries the solo level across the pair's crossed solo words.
bool copy_output_channel(ParamStore& s, unsigned target, unsigned source);
// Effect returns 0..3: slots 181..234.
bool copy_return_channel(ParamStore& s, unsigned target, unsigned source);
