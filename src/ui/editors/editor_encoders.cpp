#include "ui/editors/editor_encoders.h"

#include "core/channels/channel_table.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_step.h"
#include "ui/editors/editor_sends.h"
#include "ui/editors/value_focus.h"
#include "ui/pages/page_params.h"

namespace {

// The encoder that steps a role besides encoder 0; ENCODER_ANY_FOCUS for
// roles only encoder 0 steps.
int encoder_of(SlotRole role) {
    switch (role) {
    case ROLE_GAIN:
    case ROLE_PAN:
    case ROLE_HIGH_PASS_FREQ:
    case ROLE_LOW_PASS_FREQ:
        return ENCODER_GAIN_AND_FILTERS;
    case ROLE_EQ_FREQ:
        return ENCODER_BAND_FREQUENCY;
    case ROLE_COMP_RATIO:
    case ROLE_COMP_ATTACK:
    case ROLE_COMP_RELEASE:
    case ROLE_COMP_THRESHOLD:
        return ENCODER_COMPRESSOR;
    default:
        return ENCODER_ANY_FOCUS;
    }
}

bool role_of(ParamId id, SlotRole* role) {
    const ParamAttr a = param_attr(id);
    unsigned k = 0;
    return role_of_slot(a.channel_type, a.slot, role, &k);
}

bool encoder_acts(int encoder, ParamId id) {
    if (encoder == ENCODER_ANY_FOCUS) return true;
    SlotRole role;
    return role_of(id, &role) && encoder_of(role) == encoder;
}

bool linked_pan(const ParamStore& s, ParamId id) {
    SlotRole role;
    const ParamAttr a = param_attr(id);
    return role_of(id, &role) && role == ROLE_PAN && is_linked(s, a.channel_type, a.channel_index);
}

// A send of the stereo input that only its right half plays: the left
// half's word (which the link rules write) and the right half's (which
// holds the level). The editors focus either.
bool right_half_send(ParamId id, ParamId* left, ParamId* right) {
    const ParamAttr a = param_attr(id);
    if (a.channel_type != CH_INPUT) return false;
    const unsigned first =
        is_digital_input_second(CH_INPUT, a.channel_index) ? a.channel_index - 1u : a.channel_index;
    if (!is_digital_input(CH_INPUT, first)) return false;
    *left = param_id(CH_INPUT, first, a.slot);
    *right = editor_send_target(CH_INPUT, first, *left);
    return *right != *left;
}

} // namespace

void editor_encoder_step(const ValueFocus* f, int encoder, int delta) {
    const ParamId id = value_focus_id(f);
    ParamStore* s = page_store();
    if (!s || !value_focus_member(f) || id == ID_UNDEF || !encoder_acts(encoder, id) ||
        linked_pan(*s, id))
        return;
    ParamId left = ID_UNDEF, right = ID_UNDEF;
    if (right_half_send(id, &left, &right)) {
        param_set_linked(*s, left, value_step(*s, right, delta, STEP_LEVEL), false);
        notify_page(*s, right);
        return;
    }
    param_step(*s, id, delta, STEP_LEVEL);
}
