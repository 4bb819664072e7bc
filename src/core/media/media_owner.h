// Which surface drives the media module. Only one at a time: a surface
// claims the module by writing 1 to MEDIA_CLAIM_ID (and 0 to release it);
// the mixer names the owner in four words at MEDIA_OWNER_ID (bit 15 of the
// first: owned) and tells each surface its own identity at MEDIA_SELF_ID.
#pragma once

#include "core/params/param_store.h"

inline constexpr ParamId MEDIA_OWNER_ID = 5204; // four words, bit 15 of the first: owned
inline constexpr ParamId MEDIA_SELF_ID = 5208;  // this surface's identity, four words
inline constexpr ParamId MEDIA_CLAIM_ID = 5212;

// True when nobody owns the module, this surface claims nothing, or the
// owner's identity is this surface's.
bool media_owned(const ParamStore& s);
