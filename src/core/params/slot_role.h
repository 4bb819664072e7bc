// Slot roles: what a slot of a channel means, by name, for every channel
// family. Pages bind parameters through these roles and never through bare
// slot or kind numbers.
//
// A page that shows a channel:
//   - writes a control's value with role_id(type, index, ROLE_LEVEL) and the
//     kind from slot_role(type, ROLE_LEVEL).kind;
//   - on a change notification asks role_of_slot(type, slot, &role, &k) and
//     redraws the control that shows that role (k is the element of a role
//     that spans several slots: the send row, the EQ band);
//   - never redraws a control from its own write while the user holds it.
// The overview (src/ui/pages/brief_channel.cpp and its parts) is the example
// to copy.
#pragma once

#include "core/params/param_id.h"

// Named value kinds (the kinds a page converts values with).
enum : unsigned {
    KIND_WORD = 0,
    KIND_SWITCH = 1,
    KIND_PAN = 2,
    KIND_GAIN = 3, // input gain, 0 to 60
    KIND_DELAY = 4,
    KIND_GATE_THRESHOLD = 5, // stored negated
    KIND_GATE_ATTACK = 6,
    KIND_GATE_HOLD = 7,
    KIND_GATE_DECAY = 8, // a multiplier of the attack
    KIND_COMP_THRESHOLD = 10,
    KIND_COMP_ATTACK = 11,
    KIND_COMP_RATIO = 12,
    KIND_COMP_RELEASE = 13,
    KIND_COMP_GAIN = 14, // make-up gain
    KIND_FADER = 15,
    KIND_SEND = 16,
    KIND_HIGH_PASS_TYPE = 17,
    KIND_LOW_PASS_TYPE = 18,
    KIND_HIGH_PASS_FREQ = 19,
    KIND_LOW_PASS_FREQ = 20,
    KIND_EQ_FREQ = 21,
    KIND_EQ_GAIN = 22,
    KIND_EQ_WIDTH = 23,
    KIND_GEQ_FREQ = 24,
    KIND_GEQ_GAIN = 25,
    KIND_GEQ_WIDTH = 26,
    KIND_EFFECT_TYPE = 27,
    KIND_EFFECT_PARAM1 = 28,
    KIND_EFFECT_PARAM2 = 29,
    KIND_BUS_DELAY = 38,
    KIND_POLARITY = 39,
};

enum SlotRole : unsigned {
    ROLE_LEVEL,      // the fader
    ROLE_ON,         // 0 is muted
    ROLE_SOLO,       // the first of the two solo words
    ROLE_SOLO_RIGHT, // the second solo word
    ROLE_PHANTOM,
    ROLE_GATE_ON,
    ROLE_GAIN,
    ROLE_PAN,
    ROLE_COMP_ON,
    ROLE_HIGH_PASS_TYPE,
    ROLE_HIGH_PASS_FREQ,
    ROLE_LOW_PASS_TYPE,
    ROLE_LOW_PASS_FREQ,
    ROLE_AUX_SEND,  // element k: the send to bus k
    ROLE_MAIN_SEND, // element 0 main left, 1 main right
    ROLE_FX_SEND,   // element k: the send to effect return k
    ROLE_EQ_SWITCH, // element k: band k
    ROLE_EQ_FREQ,
    ROLE_EQ_GAIN,
    ROLE_EQ_WIDTH,
    ROLE_DCA_ON,
    ROLE_HI_Z, // bit 0
    ROLE_PHASE,
    ROLE_DELAY,
    ROLE_GATE_THRESHOLD,
    ROLE_GATE_ATTACK,
    ROLE_GATE_DECAY,
    ROLE_GATE_HOLD,
    ROLE_COMP_RATIO,
    ROLE_COMP_ATTACK,
    ROLE_COMP_RELEASE,
    ROLE_COMP_THRESHOLD,
    ROLE_COMP_GAIN,
    ROLE_EQ_ON,      // 0 bypasses the equaliser
    ROLE_MEMBERS,    // DCA and mute group: element k is member mask word k
    ROLE_GROUP_ON,   // a mute group's switch
    ROLE_GEQ_ON,     // the graphic EQ's switch
    ROLE_GEQ_SWITCH, // element k: graphic EQ band k
    ROLE_GEQ_FREQ,
    ROLE_GEQ_GAIN,
    ROLE_GEQ_WIDTH,
    ROLE_EFFECT_TYPE,
    ROLE_EFFECT_PARAM1,
    ROLE_EFFECT_PARAM2,
    ROLE_COUNT
};

// Where a role sits in a family: its first slot, how many elements it has
// (sends, bands), the slot distance between elements, and its value kind.
// count 0: the family has no such role.
struct SlotRoleDesc {
    std::uint8_t first_slot = 0;
    std::uint8_t count = 0;
    std::uint8_t stride = 1;
    std::uint8_t kind = 0;
};

const SlotRoleDesc& slot_role(ChannelType type, SlotRole role);

// The identifier of element k of a role of a channel; ID_UNDEF when the
// family has no such role or k is past its elements.
ParamId role_id(ChannelType type, unsigned index, SlotRole role, unsigned k = 0);

// The role (and element) a slot of a family plays; false for slots without
// a role.
bool role_of_slot(ChannelType type, unsigned slot, SlotRole* role, unsigned* k);

// The slots of a family's channels, first to last; false for families
// without channels of their own.
bool family_slots(ChannelType type, unsigned* first, unsigned* last);
