/*
 * Turns a parameter identifier and its raw values into the words the screens show.
 * change_words_name builds the channel label from the parameter's attributes and the setting word
 * from its slot role; it falls back to "ID n" when either one is missing. change_words_value picks
 * a text by role first, then by parameter kind. change_words and change_words_lost join these
 * pieces into one line. Every text goes through snprintf into the caller's buffers, so a long text
 * is cut, never written past cap.
 */
#include "core/history/change_words.h"

#include "core/channels/channel_table.h"
#include "core/fx/effect_table.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/slot_role_name.h"
#include "core/params/value_step.h"
#include "core/params/value_text.h"

#include <cstdio>

namespace {

// Input, effect, bus and DCA channels take their default label from the channel table. Mute and
// 48V groups are numbered from 1 into buf: index 0 reads "MUTE GROUP1". Any other channel type
// returns null, which the caller treats as no channel setting.
const char* channel_words(ChannelType type, unsigned index, char* buf, std::size_t cap) {
    switch (type) {
    case CH_INPUT:
    case CH_EFFECT:
    case CH_BUS:
    case CH_DCA:
        return channel_default_label(type, index);
    case CH_MUTE_GROUP:
        std::snprintf(buf, cap, "MUTE GROUP%u", index + 1);
        return buf;
    case CH_PHANTOM_GROUP:
        std::snprintf(buf, cap, "48V GROUP%u", index + 1);
        return buf;
    default:
        return nullptr;
    }
}

// A role's word as shown: '/' and '_' as spaces ("eq # gain", the key the
// translator knows), then '#' as the element: "eq 2 gain".
void role_words(SlotRole role, unsigned k, char* out, std::size_t cap) {
    // The key holds at most 31 characters and a terminator. A longer role word is cut, and the cut
    // key is what gets translated.
    char key[32];
    std::size_t len = 0;
    for (const char* w = slot_role_word(role); *w && len + 1 < sizeof key; ++w)
        key[len++] = *w == '/' || *w == '_' ? ' ' : *w;
    key[len] = 0;
    std::size_t n = 0;
    // n + 1 < cap keeps one byte for the terminator. Each '#' becomes the element number k + 1:
    // with k 1, "eq # gain" becomes "eq 2 gain".
    for (const char* w = value_text_translate(key); *w && n + 1 < cap; ++w) {
        if (*w == '#') {
            n += static_cast<std::size_t>(std::snprintf(out + n, cap - n, "%u", k + 1));
            // snprintf returns the length it wanted, so n can pass cap when the number is cut.
            // Clamping n to cap - 1 points it at the terminator snprintf wrote, which ends the
            // loop.
            if (n >= cap) n = cap - 1;
        } else {
            out[n++] = *w;
        }
    }
    out[n] = 0;
}

// Roles whose words are plain switches, whatever their kind says.
bool switch_role(SlotRole role) {
    switch (role) {
    case ROLE_SOLO:
    case ROLE_SOLO_RIGHT:
    case ROLE_PHANTOM:
    case ROLE_GATE_ON:
    case ROLE_COMP_ON:
    case ROLE_EQ_SWITCH:
    case ROLE_DCA_ON:
    case ROLE_EQ_ON:
    case ROLE_GROUP_ON:
    case ROLE_GEQ_ON:
    case ROLE_GEQ_SWITCH:
        return true;
    default:
        return false;
    }
}

// Accepts a role only when role_id maps it back to the same identifier. So only identifiers that
// role_id itself would produce for their channel get words. Global parameters never get a role.
bool role_of(unsigned id, SlotRole* role, unsigned* k) {
    const ParamAttr a = param_attr(id);
    return param_channel_type(id) != CH_GLOBAL && role_of_slot(a.channel_type, a.slot, role, k) &&
           role_id(a.channel_type, a.channel_index, *role, *k) == id;
}

} // namespace

void change_words_name(unsigned id, char* out, std::size_t cap, const ChannelNameTable* names) {
    SlotRole role;
    unsigned k = 0;
    char channel[24];
    const ParamAttr a = param_attr(id);
    const char* label = channel_words(a.channel_type, a.channel_index, channel, sizeof channel);
    if (!label || !role_of(id, &role, &k)) {
        std::snprintf(out, cap, "ID %u", id);
        return;
    }
    char setting[48];
    // ROLE_ON is named "mute". In change_words_value its raw 0 reads "on", so the words describe
    // the mute, the inverse of the stored switch.
    if (role == ROLE_ON)
        std::snprintf(setting, sizeof setting, "%s", value_text_translate("mute"));
    else
        role_words(role, k, setting, sizeof setting);
    const unsigned code = channel_code(a.channel_type, a.channel_index);
    // Only input, effect, bus and DCA channels show a name, and only when their code lies inside
    // the table and the name is not empty. CH_INPUT .. CH_DCA are tested as one range.
    const bool named = names && code < CHANNEL_CODE_COUNT && a.channel_type >= CH_INPUT &&
                       a.channel_type <= CH_DCA && (*names)[code][0];
    if (named)
        std::snprintf(out, cap, "%s (%s) %s", label, (*names)[code], setting);
    else
        std::snprintf(out, cap, "%s %s", label, setting);
}

void change_words_value(const ParamStore& s, unsigned id, std::uint16_t raw, char* out,
                        std::size_t cap) {
    SlotRole role;
    unsigned k = 0;
    // The tests below run in order, and the order matters. ROLE_ON comes first because its sense
    // is inverted. Then come switches, by kind or by role, then effect parameters, then plain
    // words. Anything else goes to value_text.
    const unsigned kind = param_kind(id);
    const bool has_role = role_of(id, &role, &k);
    const char* on = value_text_translate("on");
    const char* off = value_text_translate("off");
    if (has_role && role == ROLE_ON)
        std::snprintf(out, cap, "%s", raw == 0 ? on : off);
    else if (kind == KIND_SWITCH || (has_role && switch_role(role)))
        std::snprintf(out, cap, "%s", raw != 0 ? on : off);
    else if (kind == KIND_EFFECT_PARAM1 || kind == KIND_EFFECT_PARAM2)
        effect_param_format(out, cap, param_effect_type_of(s, id),
                            kind == KIND_EFFECT_PARAM1 ? 1 : 2, raw);
    else if (kind == KIND_WORD)
        std::snprintf(out, cap, "%u", static_cast<unsigned>(raw));
    else
        std::snprintf(out, cap, "%s", value_text(kind, raw));
}

void change_words(const ParamStore& s, unsigned id, std::uint16_t before, std::uint16_t after,
                  char* out, std::size_t cap, const ChannelNameTable* names) {
    char name[96], from[VALUE_TEXT_SIZE], to[VALUE_TEXT_SIZE];
    change_words_name(id, name, sizeof name, names);
    change_words_value(s, id, before, from, sizeof from);
    change_words_value(s, id, after, to, sizeof to);
    std::snprintf(out, cap, "%s %s -> %s", name, from, to);
}

void change_words_lost(const ParamStore& s, unsigned id, char* out, std::size_t cap,
                       const ChannelNameTable* names) {
    // held keeps "?" until the mixer has reported a value for the identifier (param_lost_heard).
    char name[96], wanted[VALUE_TEXT_SIZE], held[VALUE_TEXT_SIZE] = "?";
    change_words_name(id, name, sizeof name, names);
    change_words_value(s, id, param_lost_value(s, id), wanted, sizeof wanted);
    if (param_lost_heard(s, id)) change_words_value(s, id, param_get(s, id), held, sizeof held);
    std::snprintf(out, cap, "%s %s (%s %s)", name, wanted, value_text_translate("mixer:"), held);
}
