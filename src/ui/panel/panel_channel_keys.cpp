/*
 * Turns panel key codes into actions on one channel: the channel is taken from the editor on
 * screen, or else from the overview's selection number. A key then toggles a parameter, resets a
 * range of slots to their defaults, opens the channel's editor at a slot, or passes the 48V key
 * on. panel_channel_key first checks that it owns the code, so any other code falls through to the
 * caller's own dispatch. Once the code is owned, it returns true even when no channel is selected
 * or the channel's family lacks that control, so the key is used up and reaches no page.
 */
#include "ui/panel/panel_channel_keys.h"

#include "core/channels/channel_table.h"
#include "core/params/channel_code.h"
#include "ui/editors/editor_focus.h"
#include "ui/frame/editor_container.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/page_params.h"
#include "ui/panel/panel_service.h"

namespace {

// Codes the switch in panel_channel_key handles directly. KEY_EQ_ON is also listed in SHORTCUTS,
// so it reaches shortcut() through the default branch, where it toggles before the editor opens.
enum ChannelKey {
    KEY_48V = 77,
    KEY_EQ_RESET = 82,
    KEY_EQ_ON = 83, // switches the EQ, then opens it
    KEY_COMP_ON = 88,
    KEY_GATE_ON = 89,
};

// Marks a family with no slot for a shortcut; it is also what family() returns for any other
// channel type.
constexpr int NONE = -1;

// The slot each shortcut opens, by family: input, bus, effect.
struct Shortcut {
    int key;
    // Indexed by family(): 0 input, 1 bus, 2 effect. For example, key 90 pressed on an effect
    // channel finds NONE, and nothing opens.
    int slot[3];
};
constexpr Shortcut SHORTCUTS[] = {
    {78, {8, NONE, NONE}}, {79, {49, 90, 206}},  {80, {51, 92, 208}},  {81, {11, NONE, NONE}},
    {83, {46, 87, 203}},   {84, {53, 94, 210}},  {85, {57, 98, 214}},  {86, {61, 102, 218}},
    {87, {65, 106, 222}},  {90, {43, 82, NONE}}, {91, {40, 79, NONE}}, {92, {41, 80, NONE}},
    {93, {42, 81, NONE}},
};

// The filter and EQ slots a reset writes back to their defaults.
struct SlotRange {
    ChannelType type;
    unsigned first, last;
};
// Both ends are inclusive, so an input reset writes the 26 slots 46 to 71.
constexpr SlotRange EQ_SLOTS[] = {{CH_INPUT, 46, 71}, {CH_BUS, 87, 120}, {CH_EFFECT, 203, 228}};

// Only inputs have a gate slot; a bus takes the compressor key but not the gate key.
constexpr unsigned INPUT_COMP_SLOT = 39, BUS_COMP_SLOT = 78, INPUT_GATE_SLOT = 2;

int family(ChannelType t) {
    return t == CH_INPUT ? 0 : t == CH_BUS ? 1 : t == CH_EFFECT ? 2 : NONE;
}

// The editor's code wins when it maps to an input, bus or effect. Otherwise ID_SELECTED counts
// inputs from 1 and buses after them, so INPUT_COUNT + 1 is bus 0, and 0 or anything past the
// buses is no channel. Effects can only be reached through the editor.
bool selected_channel(ChannelRef* out) {
    const int code = editor_code_on_screen();
    if (code >= 0 && channel_of_code(static_cast<unsigned>(code), out) && family(out->type) != NONE)
        return true;
    const unsigned s = page_get(ID_SELECTED);
    if (s >= 1 && s <= INPUT_COUNT) {
        *out = {CH_INPUT, static_cast<std::uint8_t>(s - 1)};
        return true;
    }
    if (s > INPUT_COUNT && s <= INPUT_COUNT + BUS_COUNT) {
        *out = {CH_BUS, static_cast<std::uint8_t>(s - INPUT_COUNT - 1)};
        return true;
    }
    return false;
}

// 0 becomes 1, anything else 0.
void toggle(ParamId id) {
    page_write(id, page_get(id) == 0 ? 1 : 0);
}

// Only the range whose type matches the channel is written. Each slot goes through page_write with
// its own default, one write per slot.
void reset_eq(const ChannelRef& ch) {
    for (const SlotRange& r : EQ_SLOTS)
        if (r.type == ch.type)
            for (unsigned slot = r.first; slot <= r.last; ++slot) {
                const ParamId id = param_id(ch.type, ch.index, slot);
                page_write(id, page_default(id));
            }
}

void shortcut(const ChannelRef& ch, int key) {
    for (const Shortcut& s : SHORTCUTS) {
        if (s.key != key) continue;
        // family() is 0 to 2 here, because selected_channel only accepts those three types.
        const int slot = s.slot[family(ch.type)];
        if (slot == NONE) return;
        // The EQ switch is the shortcut's own slot and is toggled before the editor opens, so the
        // editor shows the new state.
        if (key == KEY_EQ_ON) toggle(param_id(ch.type, ch.index, static_cast<unsigned>(slot)));
        open_editor(ch.type, ch.index);
        // The focus is set after open_editor, so it lands in the editor just opened.
        editor_focus_slot(slot);
        return;
    }
}

bool is_shortcut(int key) {
    for (const Shortcut& s : SHORTCUTS)
        if (s.key == key) return true;
    return false;
}

} // namespace

bool panel_channel_key(int code, std::uint16_t value) {
    // Codes outside this set return false at once, and the caller keeps dispatching them.
    if (code != KEY_48V && code != KEY_EQ_RESET && code != KEY_COMP_ON && code != KEY_GATE_ON &&
        !is_shortcut(code))
        return false;
    ChannelRef ch{};
    // An owned key with no channel is still reported as handled.
    if (!selected_channel(&ch)) return true;
    const ParamStore* s = ui_context().store;
    switch (code) {
    case KEY_48V:
        // 48V acts only on an input that is not the second of a pair, and only when a store
        // exists; otherwise the key is used up.
        if (ch.type != CH_INPUT || !s || is_second_of_pair(*s, ch.type, ch.index)) return true;
        // The overview's card takes it, unless the input editor is on screen.
        if (editor_code_on_screen() != static_cast<int>(channel_code(ch.type, ch.index)))
            close_editor(static_cast<int>(channel_code(ch.type, ch.index)));
        ui_deliver_key(value);
        return true;
    case KEY_EQ_RESET:
        reset_eq(ch);
        return true;
    case KEY_COMP_ON:
        if (ch.type == CH_INPUT || ch.type == CH_BUS)
            toggle(
                param_id(ch.type, ch.index, ch.type == CH_INPUT ? INPUT_COMP_SLOT : BUS_COMP_SLOT));
        // The lamps are refreshed even for an effect channel, where nothing was toggled.
        panel_refresh_indicators();
        return true;
    case KEY_GATE_ON:
        if (ch.type == CH_INPUT) toggle(param_id(ch.type, ch.index, INPUT_GATE_SLOT));
        panel_refresh_indicators();
        return true;
    default:
        shortcut(ch, code);
        return true;
    }
}
