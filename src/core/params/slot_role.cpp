/*
 * Maps each channel family to a compile-time table that gives, for every SlotRole, the slot or run
 * of slots that holds the role and the value kind that reads it. The *_roles builders fill these
 * tables with one() and run() descriptors, and family() picks the table for a ChannelType.
 * slot_role and role_id look up from a role to its slot and parameter identifier. role_of_slot
 * looks up the other way, from a slot to its role and element. family_slots gives each family's
 * whole slot span.
 */
#include "core/params/slot_role.h"

#include <array>

namespace {

// Returned by reference for unknown families and out-of-range roles. Its count of 0 is what
// callers test, and role_id turns it into ID_UNDEF.
constexpr SlotRoleDesc NONE{};

// One descriptor per SlotRole, indexed by the role. A role that a builder never assigns keeps
// count 0, which means the family lacks it.
struct FamilyRoles {
    std::array<SlotRoleDesc, ROLE_COUNT> roles{};
};

// A single-slot role. Every field is narrowed to 8 bits, so slot and kind must stay within 0 to
// 255.
constexpr SlotRoleDesc one(unsigned slot, unsigned kind) {
    return {static_cast<std::uint8_t>(slot), 1, 1, static_cast<std::uint8_t>(kind)};
}
// A role of count elements, with element k at slot + k * stride. Example: run(13, 14, 1, ...)
// covers slots 13 to 26, and run(52, 4, 4, ...) puts its elements at 52, 56, 60 and 64.
constexpr SlotRoleDesc run(unsigned slot, unsigned count, unsigned stride, unsigned kind) {
    return {static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(count),
            static_cast<std::uint8_t>(stride), static_cast<std::uint8_t>(kind)};
}

constexpr FamilyRoles input_roles() {
    FamilyRoles f;
    f.roles[ROLE_LEVEL] = one(12, KIND_FADER);
    f.roles[ROLE_ON] = one(10, KIND_WORD);
    f.roles[ROLE_SOLO] = one(31, KIND_SEND);
    f.roles[ROLE_SOLO_RIGHT] = one(32, KIND_SEND);
    f.roles[ROLE_PHANTOM] = one(SLOT_INPUT_PHANTOM, KIND_WORD);
    f.roles[ROLE_GATE_ON] = one(2, KIND_SWITCH);
    f.roles[ROLE_GAIN] = one(8, KIND_GAIN);
    f.roles[ROLE_PAN] = one(11, KIND_PAN);
    f.roles[ROLE_COMP_ON] = one(39, KIND_SWITCH);
    f.roles[ROLE_HIGH_PASS_TYPE] = one(48, KIND_HIGH_PASS_TYPE);
    f.roles[ROLE_HIGH_PASS_FREQ] = one(49, KIND_HIGH_PASS_FREQ);
    f.roles[ROLE_LOW_PASS_TYPE] = one(50, KIND_LOW_PASS_TYPE);
    f.roles[ROLE_LOW_PASS_FREQ] = one(51, KIND_LOW_PASS_FREQ);
    f.roles[ROLE_AUX_SEND] = run(13, 14, 1, KIND_SEND);
    f.roles[ROLE_MAIN_SEND] = run(29, 2, 1, KIND_SEND);
    f.roles[ROLE_FX_SEND] = run(33, 4, 1, KIND_SEND);
    // A fifth band (slots 68 to 71) has no attributes and is not shown.
    f.roles[ROLE_EQ_SWITCH] = run(52, 4, 4, KIND_WORD);
    // The four EQ roles interleave with stride 4. Band k holds its switch, frequency, gain and
    // width at slots 52 + 4k to 55 + 4k, so each role's run starts one slot after the previous
    // role's run.
    f.roles[ROLE_EQ_FREQ] = run(53, 4, 4, KIND_EQ_FREQ);
    f.roles[ROLE_EQ_GAIN] = run(54, 4, 4, KIND_EQ_GAIN);
    f.roles[ROLE_EQ_WIDTH] = run(55, 4, 4, KIND_EQ_WIDTH);
    f.roles[ROLE_HI_Z] = one(0, KIND_WORD);
    f.roles[ROLE_PHASE] = one(9, KIND_WORD);
    f.roles[ROLE_DELAY] = one(38, KIND_DELAY);
    f.roles[ROLE_GATE_THRESHOLD] = one(3, KIND_GATE_THRESHOLD);
    f.roles[ROLE_GATE_ATTACK] = one(5, KIND_GATE_ATTACK);
    f.roles[ROLE_GATE_DECAY] = one(6, KIND_GATE_DECAY);
    f.roles[ROLE_GATE_HOLD] = one(7, KIND_GATE_HOLD);
    f.roles[ROLE_COMP_RATIO] = one(40, KIND_COMP_RATIO);
    f.roles[ROLE_COMP_ATTACK] = one(41, KIND_COMP_ATTACK);
    f.roles[ROLE_COMP_RELEASE] = one(42, KIND_COMP_RELEASE);
    f.roles[ROLE_COMP_THRESHOLD] = one(43, KIND_COMP_THRESHOLD);
    f.roles[ROLE_COMP_GAIN] = one(45, KIND_COMP_GAIN);
    f.roles[ROLE_EQ_ON] = one(46, KIND_SWITCH);
    return f;
}

constexpr FamilyRoles effect_roles() {
    FamilyRoles f;
    f.roles[ROLE_LEVEL] = one(181, KIND_FADER);
    f.roles[ROLE_ON] = one(182, KIND_WORD);
    f.roles[ROLE_SOLO] = one(201, KIND_SEND);
    f.roles[ROLE_SOLO_RIGHT] = one(202, KIND_SEND);
    f.roles[ROLE_HIGH_PASS_TYPE] = one(205, KIND_HIGH_PASS_TYPE);
    f.roles[ROLE_HIGH_PASS_FREQ] = one(206, KIND_HIGH_PASS_FREQ);
    f.roles[ROLE_LOW_PASS_TYPE] = one(207, KIND_LOW_PASS_TYPE);
    f.roles[ROLE_LOW_PASS_FREQ] = one(208, KIND_LOW_PASS_FREQ);
    f.roles[ROLE_AUX_SEND] = run(183, 14, 1, KIND_SEND);
    f.roles[ROLE_MAIN_SEND] = run(199, 2, 1, KIND_SEND);
    f.roles[ROLE_EQ_SWITCH] = run(209, 5, 4, KIND_WORD);
    f.roles[ROLE_EQ_FREQ] = run(210, 5, 4, KIND_EQ_FREQ);
    f.roles[ROLE_EQ_GAIN] = run(211, 5, 4, KIND_EQ_GAIN);
    f.roles[ROLE_EQ_WIDTH] = run(212, 5, 4, KIND_EQ_WIDTH);
    f.roles[ROLE_EQ_ON] = one(203, KIND_SWITCH);
    f.roles[ROLE_EFFECT_TYPE] = one(SLOT_EFFECT_TYPE, KIND_EFFECT_TYPE);
    f.roles[ROLE_EFFECT_PARAM1] = one(230, KIND_EFFECT_PARAM1);
    f.roles[ROLE_EFFECT_PARAM2] = one(231, KIND_EFFECT_PARAM2);
    return f;
}

// The seven EQ bands (93 to 120) and fifteen graphic EQ bands (121 to 180) end at the last slot
// that family_slots gives for buses.
constexpr FamilyRoles bus_roles() {
    FamilyRoles f;
    f.roles[ROLE_LEVEL] = one(72, KIND_FADER);
    f.roles[ROLE_ON] = one(74, KIND_WORD);
    f.roles[ROLE_SOLO] = one(84, KIND_SEND);
    f.roles[ROLE_SOLO_RIGHT] = one(85, KIND_SEND);
    f.roles[ROLE_COMP_ON] = one(78, KIND_SWITCH);
    f.roles[ROLE_HIGH_PASS_TYPE] = one(89, KIND_HIGH_PASS_TYPE);
    f.roles[ROLE_HIGH_PASS_FREQ] = one(90, KIND_HIGH_PASS_FREQ);
    f.roles[ROLE_LOW_PASS_TYPE] = one(91, KIND_LOW_PASS_TYPE);
    f.roles[ROLE_LOW_PASS_FREQ] = one(92, KIND_LOW_PASS_FREQ);
    f.roles[ROLE_EQ_SWITCH] = run(93, 7, 4, KIND_WORD);
    f.roles[ROLE_EQ_FREQ] = run(94, 7, 4, KIND_EQ_FREQ);
    f.roles[ROLE_EQ_GAIN] = run(95, 7, 4, KIND_EQ_GAIN);
    f.roles[ROLE_EQ_WIDTH] = run(96, 7, 4, KIND_EQ_WIDTH);
    // A role can use a different kind in each family. Here phase is a polarity and delay a bus
    // delay, while inputs use a plain word and KIND_DELAY, so pages must take the kind from
    // slot_role.
    f.roles[ROLE_PHASE] = one(73, KIND_POLARITY);
    f.roles[ROLE_DELAY] = one(77, KIND_BUS_DELAY);
    f.roles[ROLE_GEQ_ON] = one(86, KIND_SWITCH);
    f.roles[ROLE_EQ_ON] = one(87, KIND_SWITCH);
    f.roles[ROLE_GEQ_SWITCH] = run(121, 15, 4, KIND_WORD);
    f.roles[ROLE_GEQ_FREQ] = run(122, 15, 4, KIND_GEQ_FREQ);
    f.roles[ROLE_GEQ_GAIN] = run(123, 15, 4, KIND_GEQ_GAIN);
    f.roles[ROLE_GEQ_WIDTH] = run(124, 15, 4, KIND_GEQ_WIDTH);
    f.roles[ROLE_COMP_RATIO] = one(79, KIND_COMP_RATIO);
    f.roles[ROLE_COMP_ATTACK] = one(80, KIND_COMP_ATTACK);
    f.roles[ROLE_COMP_RELEASE] = one(81, KIND_COMP_RELEASE);
    f.roles[ROLE_COMP_THRESHOLD] = one(82, KIND_COMP_THRESHOLD);
    f.roles[ROLE_COMP_GAIN] = one(83, KIND_COMP_GAIN);
    return f;
}

constexpr FamilyRoles dca_roles() {
    FamilyRoles f;
    f.roles[ROLE_DCA_ON] = one(235, KIND_SWITCH);
    f.roles[ROLE_LEVEL] = one(236, KIND_FADER);
    f.roles[ROLE_ON] = one(237, KIND_SWITCH);
    f.roles[ROLE_SOLO] = one(238, KIND_SEND);
    f.roles[ROLE_MEMBERS] = run(239, 4, 1, KIND_WORD);
    return f;
}

// Mute groups have roles but no case in family_slots, which returns false for them.
constexpr FamilyRoles mute_group_roles() {
    FamilyRoles f;
    f.roles[ROLE_GROUP_ON] = one(SLOT_MUTE_GROUP_ON, KIND_SWITCH);
    f.roles[ROLE_MEMBERS] = run(SLOT_MUTE_GROUP_MASK, 4, 1, KIND_WORD);
    return f;
}

constexpr FamilyRoles INPUT = input_roles();
constexpr FamilyRoles EFFECT = effect_roles();
constexpr FamilyRoles BUS = bus_roles();
constexpr FamilyRoles DCA = dca_roles();
constexpr FamilyRoles MUTE_GROUP = mute_group_roles();

const FamilyRoles* family(ChannelType type) {
    switch (type) {
    case CH_INPUT:
        return &INPUT;
    case CH_EFFECT:
        return &EFFECT;
    case CH_BUS:
        return &BUS;
    case CH_DCA:
        return &DCA;
    case CH_MUTE_GROUP:
        return &MUTE_GROUP;
    default:
        return nullptr;
    }
}

} // namespace

// The role < ROLE_COUNT check stops an arbitrary unsigned value from indexing past the table. The
// reference returned points into static storage and stays valid.
const SlotRoleDesc& slot_role(ChannelType type, SlotRole role) {
    const FamilyRoles* f = family(type);
    return f && role < ROLE_COUNT ? f->roles[role] : NONE;
}

// The test k >= count covers both a missing role (count 0) and an element past the end. Example:
// input ROLE_EQ_GAIN with k = 2 gives slot 54 + 2 * 4 = 62. With k = 4 the input family gives
// ID_UNDEF, while the effect family gives slot 227.
ParamId role_id(ChannelType type, unsigned index, SlotRole role, unsigned k) {
    const SlotRoleDesc& r = slot_role(type, role);
    if (k >= r.count) return ID_UNDEF;
    return param_id(type, index, r.first_slot + k * r.stride);
}

// Scans roles in enum order and returns the first role whose run contains the slot. role and k are
// written only on success. Example: input slot 61 is 9 past 52, not a multiple of 4, so
// ROLE_EQ_SWITCH is skipped. It is 8 past 53, which gives ROLE_EQ_FREQ with k = 2.
bool role_of_slot(ChannelType type, unsigned slot, SlotRole* role, unsigned* k) {
    const FamilyRoles* f = family(type);
    if (!f) return false;
    for (unsigned r = 0; r < ROLE_COUNT; ++r) {
        const SlotRoleDesc& d = f->roles[r];
        // Empty roles are skipped before any division. The slot is checked against first_slot
        // first, so the unsigned offset cannot wrap. The modulo needs a nonzero stride, and every
        // descriptor built here has stride 1 or 4.
        if (d.count == 0 || slot < d.first_slot) continue;
        const unsigned offset = slot - d.first_slot;
        if (offset % d.stride != 0 || offset / d.stride >= d.count) continue;
        *role = static_cast<SlotRole>(r);
        *k = offset / d.stride;
        return true;
    }
    return false;
}

// Fixed spans per family. A span may include slots that no role names, and role_of_slot returns
// false for those. Each branch stores both bounds, then yields true through the comma operator.
bool family_slots(ChannelType type, unsigned* first, unsigned* last) {
    switch (type) {
    case CH_INPUT:
        return *first = 0, *last = 71, true;
    case CH_BUS:
        return *first = 72, *last = 180, true;
    case CH_EFFECT:
        return *first = 181, *last = 234, true;
    case CH_DCA:
        return *first = 235, *last = 243, true;
    default:
        return false;
    }
}
