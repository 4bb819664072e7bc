// The words that name the slot roles in text, for tools that address a
// channel's settings by meaning ("fader", "send/3", "eq/2/gain"). A word
// with '#' in it names one element of a role that has several (a send, an
// EQ band); the element is written 1-based.
#pragma once

#include "core/params/slot_role.h"

// The word of a role, '#' standing for the element.
const char* slot_role_word(SlotRole role);

// The role and 0-based element named by text (for example "eq/2/gain" gives
// ROLE_EQ_GAIN and element 1); false when no word matches or the element is
// not a number from 1 to 99. Whether a family has that role or that many
// elements is the caller's to check (role_id answers ID_UNDEF).
bool slot_role_parse(const char* text, SlotRole* role, unsigned* k);
