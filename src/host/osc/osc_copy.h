// Copies through the control port: the same copy as the copy page's, onto
// one target or several, answered to the sender as "/vorne32/copy OUTCOME"
// once the mixer has acknowledged every value ("done"), gave one up or fell
// silent ("unfinished", followed by the channel codes of the targets that
// did not get everything and "groups" when a group membership word was
// lost), or at once when there was nothing to write ("nothing"), a copy was
// still running ("busy") or no mixer is connected ("offline").
#pragma once

#include "core/osc/osc_message.h"
#include "core/params/param_id.h"

inline constexpr char OSC_COPY_ADDRESS[] = "/vorne32/copy";

using OscCopyReply = void (*)(void* user, const OscMessage& reply);

// Null when the copy started (or was answered at once), else why not.
const char* osc_start_copy(ChannelType type, unsigned source, const unsigned* targets, int count,
                           const OscPeer& peer, OscCopyReply reply, void* user);
