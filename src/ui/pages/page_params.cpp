/*
 * Thin access to the UI context's parameter store for the pages: with no store, reads give 0 and
 * writes do nothing. Writes go through param_set_linked, and the solo helpers choose which solo
 * words a channel uses.
 */
#include "ui/pages/page_params.h"

#include "core/channels/channel_table.h"
#include "core/params/param_store.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/frame/ui_context.h"

ParamStore* page_store() {
    return ui_context().store;
}

std::uint16_t page_get(ParamId id) {
    ParamStore* s = page_store();
    return s ? param_get(*s, id) : 0;
}

std::uint16_t page_default(ParamId id) {
    ParamStore* s = page_store();
    return s ? param_default(*s, id) : 0;
}

void page_write(ParamId id, std::uint16_t value, bool notify) {
    if (ParamStore* s = page_store()) param_set_linked(*s, id, value, notify);
}

// Any non-zero value counts as on and becomes 0.
void page_toggle(ParamId id) {
    page_write(id, page_get(id) == 0 ? 1 : 0);
}

// The dB value becomes a level through eng_to_value, then level_word_with merges it into the word
// now stored.
std::uint16_t page_level_word(ParamId id, float db) {
    return level_word_with(page_get(id), eng_to_value(KIND_FADER, db));
}

// Main right reads its second solo word; every other channel reads ROLE_SOLO.
ParamId page_solo_id(ChannelType type, unsigned index) {
    const bool right = type == CH_BUS && index == MAIN_RIGHT_BUS;
    return role_id(type, index, right ? ROLE_SOLO_RIGHT : ROLE_SOLO);
}

void page_write_solo(ChannelType type, unsigned index, bool on) {
    const std::uint16_t level = on ? LEVEL_0DB : 0;
    // For the main buses only the own word gets the level; the other word is cleared without a
    // notification.
    if (type == CH_BUS && (index == MAIN_LEFT_BUS || index == MAIN_RIGHT_BUS)) {
        const ParamId own = page_solo_id(type, index);
        const ParamId other =
            role_id(type, index, index == MAIN_LEFT_BUS ? ROLE_SOLO_RIGHT : ROLE_SOLO);
        page_write(own, level_word_with(page_get(own), level));
        page_write(other, 0, false);
        return;
    }
    // Other channels write both solo roles, skipping a role the family does not define.
    for (const SlotRole role : {ROLE_SOLO, ROLE_SOLO_RIGHT}) {
        const ParamId id = role_id(type, index, role);
        if (id != ID_UNDEF) page_write(id, level_word_with(page_get(id), level));
    }
}

QString page_channel_name(ChannelType type, unsigned index) {
    return QString::fromUtf8(channel_name(ui_context().names, type, index));
}
