/*
 * Answers whether this surface may drive the media module: an unowned module or no claim counts as
 * yes, otherwise all four identity words must match.
 */
#include "core/media/media_owner.h"

bool media_owned(const ParamStore& s) {
    const std::uint16_t owner = param_get(s, MEDIA_OWNER_ID);
    if (!(owner & 0x8000) || param_get(s, MEDIA_CLAIM_ID) == 0) return true;
    if ((owner & 0x7FFF) != (param_get(s, MEDIA_SELF_ID) & 0x7FFF)) return false;
    for (unsigned k = 1; k < 4; ++k)
        if (param_get(s, MEDIA_OWNER_ID + k) != param_get(s, MEDIA_SELF_ID + k)) return false;
    return true;
}
