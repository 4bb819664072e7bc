/*
 * Turns fader-page gestures into parameter writes. A channel strip writes its level straight to
 * the channel's ROLE_LEVEL identifier. A send is resolved to two identifiers: the source's own
 * send slot, which every write goes to, and the shown word, from which values are read through
 * editor_send_target. Each send write first reads the shown word and builds the new word from it.
 * It writes only when the result differs, so the switch bits carry over and writes that change
 * nothing are skipped. The L/R link modes of the digital pair's aux sends are kept in a separate
 * block of mode words.
 */
#include "ui/pages/brief_fader_words.h"

#include "core/channels/channel_table.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_step.h"
#include "ui/editors/editor_sends.h"
#include "ui/pages/page_params.h"

#include <cstdlib>

namespace {

// Only CH_EFFECT gives the effect-send role; any other type gives the aux role, so callers must
// check the type first.
SlotRole send_role(FaderDest dest) {
    return dest.type == CH_EFFECT ? ROLE_FX_SEND : ROLE_AUX_SEND;
}

// A send's new word goes to the source's own identifier, and only when it
// changes what the strip shows.
void write_send(ChannelRef src, FaderDest dest, std::uint16_t word) {
    // The comparison is with the shown word, not the own one, because the strip displays the shown
    // word and that is what would change.
    if (page_get(fader_send_shown_id(src, dest)) != word)
        page_write(fader_send_id(src, dest), word);
}

// Zero gives -1, but callers loop abs(steps) times, so a zero count never calls this.
int sign(int steps) {
    return steps > 0 ? 1 : -1;
}

} // namespace

ParamId fader_send_id(ChannelRef src, FaderDest dest) {
    // In levels mode dest has type 0, and this guard returns ID_UNDEF.
    if (dest.type != CH_BUS && dest.type != CH_EFFECT) return ID_UNDEF;
    return role_id(src.type, src.index, send_role(dest), dest.index);
}

ParamId fader_send_shown_id(ChannelRef src, FaderDest dest) {
    const ParamId own = fader_send_id(src, dest);
    // ID_UNDEF is passed through without being redirected.
    return own == ID_UNDEF ? own : editor_send_target(src.type, src.index, own);
}

bool fader_send_source(ParamId id, FaderDest dest, ChannelRef* src) {
    if (dest.type != CH_BUS && dest.type != CH_EFFECT) return false;
    const ParamAttr a = param_attr(id);
    SlotRole role;
    unsigned k = 0;
    // role_of_slot splits the slot into a role and an index k; both must match the destination.
    if (!role_of_slot(a.channel_type, a.slot, &role, &k) || role != send_role(dest) ||
        k != dest.index)
        return false;
    // The pair's second half is reported under the first half's index, one lower, so its sends
    // land on one strip.
    const bool second = is_digital_input_second(a.channel_type, a.channel_index);
    *src = {a.channel_type,
            static_cast<std::uint8_t>(second ? a.channel_index - 1u : a.channel_index)};
    return true;
}

void fader_send_set_level(ChannelRef src, FaderDest dest, float db) {
    // level_word_with replaces only the level, so the PRE bit of the shown word is kept.
    const std::uint16_t shown = page_get(fader_send_shown_id(src, dest));
    write_send(src, dest, level_word_with(shown, eng_to_value(KIND_SEND, db)));
}

void fader_send_set_pre(ChannelRef src, FaderDest dest, bool pre) {
    const std::uint16_t shown = page_get(fader_send_shown_id(src, dest));
    // Only bit 15 changes; the level bits pass through.
    write_send(src, dest,
               static_cast<std::uint16_t>(pre ? shown | SEND_PRE_FADER : shown & ~SEND_PRE_FADER));
}

void fader_send_to_default(ChannelRef src, FaderDest dest) {
    const ParamId shown = fader_send_shown_id(src, dest);
    // The default of the shown word is applied as a level, keeping its switch bits.
    write_send(src, dest, level_word_with(page_get(shown), page_default(shown)));
}

void fader_send_step(ChannelRef src, FaderDest dest, int steps) {
    ParamStore* s = page_store();
    // Without a store or a send to dest, nothing happens.
    if (!s || fader_send_id(src, dest) == ID_UNDEF) return;
    // Each pass re-reads the shown word, because the previous write changed it. For example, steps
    // -3 makes three single steps down.
    for (int n = std::abs(steps); n > 0; --n)
        write_send(src, dest,
                   value_step(*s, fader_send_shown_id(src, dest), sign(steps), STEP_LEVEL));
}

bool fader_send_has_sides(ChannelRef src, FaderDest dest) {
    // Link modes exist only for digital-input sends to aux buses, not to effect returns.
    return is_digital_input(src.type, src.index) && dest.type == CH_BUS;
}

SendSides fader_send_sides(FaderDest dest) {
    ParamStore* s = page_store();
    const unsigned mode = s ? stereo_send_mode(*s, dest.index) : 0;
    // A missing store and mode 0 both give the struct's default of both sides.
    if (mode == 0) return {};
    return {(mode & STEREO_SEND_LEFT) != 0, (mode & STEREO_SEND_RIGHT) != 0};
}

void fader_send_set_sides(ChannelRef src, FaderDest dest, SendSides sides) {
    unsigned mode = (sides.left ? STEREO_SEND_LEFT : 0) | (sides.right ? STEREO_SEND_RIGHT : 0);
    // Clearing both buttons is treated as both, so a send never feeds neither half.
    if (mode == 0) mode = STEREO_SEND_BOTH;
    const ParamId id = stereo_send_mode_id(dest.index);
    const std::uint16_t was = page_get(id);
    const std::uint16_t now = stereo_send_mode_word(was, dest.index, mode);
    // An unchanged mode writes nothing, not even the send.
    if (now == was) return;
    // The value the send had moves with it to the halves the new mode feeds.
    const std::uint16_t word = page_get(fader_send_shown_id(src, dest));
    page_write(id, now);
    // This write goes to the own identifier even if its value is unchanged, so the store shares it
    // out under the new mode.
    page_write(fader_send_id(src, dest), word);
}

bool fader_send_is_mode_id(ParamId id) {
    // The mode words form a half-open range of STEREO_SEND_MODE_WORDS identifiers.
    return id >= ID_STEREO_SEND_MODES && id < ID_STEREO_SEND_MODES + STEREO_SEND_MODE_WORDS;
}

void fader_level_set(ChannelRef ch, float db) {
    const ParamId id = role_id(ch.type, ch.index, ROLE_LEVEL);
    const std::uint16_t word = page_level_word(id, db);
    // The store is written only when the word actually changes.
    if (page_get(id) != word) page_write(id, word);
}

void fader_level_to_default(ChannelRef ch) {
    const ParamId id = role_id(ch.type, ch.index, ROLE_LEVEL);
    // Only the level part is reset; the other bits of the word stay.
    const std::uint16_t word = level_word_with(page_get(id), page_default(id));
    if (page_get(id) != word) page_write(id, word);
}

void fader_level_step(ChannelRef ch, int steps) {
    ParamStore* s = page_store();
    if (!s) return;
    const ParamId id = role_id(ch.type, ch.index, ROLE_LEVEL);
    // Unlike sends, levels are stepped in the store directly, with no check on the shown word.
    for (int n = std::abs(steps); n > 0; --n)
        param_step(*s, id, sign(steps), STEP_LEVEL);
}
