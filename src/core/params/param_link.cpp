// The rules that make one change touch several parameters: linked stereo
// pairs, the stereo input's send modes, the cross-coupled solo words of linked
// buses, mute groups and phantom power groups.
#include "core/params/channel_code.h"
#include "core/params/param_attr.h"
#include "core/params/param_store.h"

namespace {

void set(ParamStore& s, unsigned id, std::uint16_t v) {
    param_set(s, id, v);
}

void set_and_show(ParamStore& s, unsigned id, std::uint16_t v) {
    param_set(s, id, v);
    notify_page(s, id);
}

bool bit(std::uint16_t word, unsigned n) {
    return n < 16 && ((word >> n) & 1u);
}

void set_input(ParamStore& s, unsigned id, unsigned c, unsigned slot, std::uint16_t v) {
    if (c < 32 && bit(s.values[ID_INPUT_LINKS], c / 2) && !param_input_slot_unlinked(slot)) {
        set_and_show(s, param_id(CH_INPUT, c & ~1u, slot), v);
        set_and_show(s, param_id(CH_INPUT, c | 1u, slot), v);
        return;
    }
    if (c != 32) {
        set_and_show(s, id, v);
        return;
    }
    // The stereo input: channel 33 is its right half. Each aux send has a
    // 2-bit mode: 2 sends only the right half, 1 only the left.
    const unsigned left = id, right = param_id(CH_INPUT, 33, slot);
    std::uint16_t lv = v, rv = v;
    if (slot >= 13 && slot <= 26) {
        const unsigned n = slot - 13;
        const unsigned mode = (s.values[ID_STEREO_SEND_MODES + n / 8] >> (2 * (n % 8))) & 3u;
        if (mode == 2) lv = 0;
        if (mode == 1) rv = 0;
    } else if (slot == 30 || slot == 32) {
        lv = 0;
    } else if (slot == 29 || slot == 31) {
        rv = 0;
    }
    set(s, left, lv);
    set_and_show(s, right, rv);
}

void set_bus(ParamStore& s, unsigned id, unsigned c, unsigned slot, std::uint16_t v) {
    if (c / 2 >= 16 || !bit(s.values[ID_BUS_LINKS], c / 2)) {
        set_and_show(s, id, v);
        return;
    }
    const unsigned even = c & ~1u, odd = c | 1u;
    if (slot == 84 || slot == 85) {
        // Solo words are cross-coupled: the even bus's 84 with the odd bus's
        // 85, the even bus's 85 with the odd bus's 84. The couple holding
        // the even bus's 84 is the one pages show.
        const bool first_couple = (c == even) == (slot == 84);
        const unsigned e = param_id(CH_BUS, even, first_couple ? 84 : 85);
        const unsigned o = param_id(CH_BUS, odd, first_couple ? 85 : 84);
        if (first_couple) {
            set_and_show(s, e, v);
            set_and_show(s, o, v);
        } else {
            set(s, e, v);
            set(s, o, v);
        }
        return;
    }
    set_and_show(s, param_id(CH_BUS, even, slot), v);
    set_and_show(s, param_id(CH_BUS, odd, slot), v);
}

// Only the phantom groups in use switch inputs: the input link mask (5108)
// and the stereo input's send modes (5110, 5111) must never switch 48 V.
constexpr unsigned PHANTOM_GROUPS_SWITCHING = PHANTOM_GROUPS_IN_USE;

bool group_on(const ParamStore& s, ChannelType type, unsigned g, unsigned on_slot) {
    return s.values[param_id(type, g, on_slot)] != 0;
}

bool group_has(const ParamStore& s, ChannelType type, unsigned g, unsigned mask_slot, unsigned p) {
    return bit(s.values[param_id(type, g, mask_slot + p / 16)], p % 16);
}

void set_mute_group(ParamStore& s, unsigned id, unsigned g, std::uint16_t v) {
    set_and_show(s, id, v);
    for (unsigned p = 0; p < CHANNEL_CODE_COUNT; ++p) {
        ChannelRef ch;
        if (!group_has(s, CH_MUTE_GROUP, g, SLOT_MUTE_GROUP_MASK, p) || !channel_of_code(p, &ch) ||
            ch.type > CH_BUS)
            continue;
        const unsigned on = param_id(ch.type, ch.index, ALIAS_ON);
        if (v != 0) {
            set_and_show(s, on, 0);
            continue;
        }
        // A member stays muted while another active group holds it muted.
        bool held = false;
        for (unsigned o = 0; o < MUTE_GROUP_COUNT && !held; ++o)
            held = o != g && group_on(s, CH_MUTE_GROUP, o, SLOT_MUTE_GROUP_ON) &&
                   group_has(s, CH_MUTE_GROUP, o, SLOT_MUTE_GROUP_MASK, p) && s.values[on] == 0;
        if (!held) set_and_show(s, on, 1);
    }
}

void set_phantom_group(ParamStore& s, unsigned id, unsigned g, std::uint16_t v) {
    set_and_show(s, id, v);
    for (unsigned p = 0; p < 32; ++p) {
        if (!group_has(s, CH_PHANTOM_GROUP, g, SLOT_PHANTOM_GROUP_MASK, p)) continue;
        const unsigned phantom = param_id(CH_INPUT, p, SLOT_INPUT_PHANTOM);
        bool held = false;
        if (v == 0) {
            for (unsigned o = 0; o < PHANTOM_GROUPS_SWITCHING && !held; ++o)
                held = o != g && group_on(s, CH_PHANTOM_GROUP, o, SLOT_PHANTOM_GROUP_ON) &&
                       group_has(s, CH_PHANTOM_GROUP, o, SLOT_PHANTOM_GROUP_MASK, p) &&
                       s.values[phantom] != 0;
        }
        if (!held) set_and_show(s, phantom, v);
    }
}

} // namespace

void param_set_linked(ParamStore& s, unsigned id, std::uint16_t v, bool notify) {
    if (!param_valid(id)) return;
    s.notify_suppressed = !notify;
    const ParamAttr a = param_attr(id);
    if (a.channel_type == CH_INPUT)
        set_input(s, id, a.channel_index, a.slot, v);
    else if (a.channel_type == CH_BUS)
        set_bus(s, id, a.channel_index, a.slot, v);
    else if (a.channel_type == CH_MUTE_GROUP && a.slot == SLOT_MUTE_GROUP_ON)
        set_mute_group(s, id, a.channel_index, v);
    else if (a.channel_type == CH_PHANTOM_GROUP && a.slot == SLOT_PHANTOM_GROUP_ON &&
             a.channel_index < PHANTOM_GROUPS_SWITCHING)
        set_phantom_group(s, id, a.channel_index, v);
    else
        set_and_show(s, id, v);
    s.notify_suppressed = false;
}
