// Copies through the control port: the same copy as the editors' PASTE and
// LINK, answered to the sender as "/vorne32/copy OUTCOME" once the mixer has
// acknowledged every value ("done"), gave one up or fell silent
// ("unfinished"), or when there was nothing to write ("nothing"). One copy at
// a time.
#pragma once

#include "core/osc/osc_message.h"
#include "core/params/param_id.h"

inline constexpr char OSC_COPY_ADDRESS[] = "/vorne32/copy";

using OscCopyReply = void (*)(void* user, const OscMessage& reply);

// Null when the copy started (or was answered at once), else why not.
const char* osc_start_copy(ChannelType type, unsigned target, unsigned source, const OscPeer& peer,
                           OscCopyReply reply, void* user);
