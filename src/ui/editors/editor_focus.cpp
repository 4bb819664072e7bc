#include "ui/editors/editor_focus.h"

#include "core/params/slot_role.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/effect_editor.h"
#include "ui/editors/input_editor.h"
#include "ui/editors/output_editor.h"
#include "ui/editors/value_focus.h"
#include "ui/frame/main_frame.h"
#include "ui/toolkit/value_button.h"

#include <QAbstractButton>

namespace {

// The detail page that holds a control; DETAIL_NONE: the control is on
// screen with every page.
enum Detail { DETAIL_NONE, DETAIL_PEQ, DETAIL_GATE, DETAIL_COMP };

// What a shortcut gives the value fader: the control's own cell; the level,
// for a switch, which has no value to put on the fader; or what it had.
enum Target { TARGET_CELL, TARGET_LEVEL, TARGET_KEPT };

struct Shortcut {
    SlotRole role;
    Detail detail;
    Target target;
};

// Every family answers the roles it has, each element (band) of a role a
// shortcut of its own.
constexpr Shortcut SHORTCUTS[] = {
    {ROLE_GATE_ON, DETAIL_GATE, TARGET_LEVEL},       // input 2
    {ROLE_GAIN, DETAIL_NONE, TARGET_CELL},           // input 8
    {ROLE_PAN, DETAIL_NONE, TARGET_CELL},            // input 11
    {ROLE_COMP_ON, DETAIL_COMP, TARGET_LEVEL},       // input 39, bus 78
    {ROLE_COMP_RATIO, DETAIL_COMP, TARGET_CELL},     // input 40, bus 79
    {ROLE_COMP_ATTACK, DETAIL_COMP, TARGET_CELL},    // input 41, bus 80
    {ROLE_COMP_RELEASE, DETAIL_COMP, TARGET_CELL},   // input 42, bus 81
    {ROLE_COMP_THRESHOLD, DETAIL_COMP, TARGET_CELL}, // input 43, bus 82
    {ROLE_EQ_ON, DETAIL_PEQ, TARGET_KEPT},           // input 46, bus 87, effect 203
    {ROLE_HIGH_PASS_FREQ, DETAIL_PEQ, TARGET_CELL},  // input 49, bus 90, effect 206
    {ROLE_LOW_PASS_FREQ, DETAIL_PEQ, TARGET_CELL},   // input 51, bus 92, effect 208
    {ROLE_EQ_FREQ, DETAIL_PEQ, TARGET_CELL},         // input 53 + 4b, bus 94 + 4b, effect 210 + 4b
};

const Shortcut* shortcut_of(ChannelType type, int slot) {
    SlotRole role;
    unsigned k = 0;
    if (slot < 0 || !role_of_slot(type, static_cast<unsigned>(slot), &role, &k)) return nullptr;
    for (const Shortcut& s : SHORTCUTS)
        if (s.role == role) return &s;
    return nullptr;
}

void show_input_detail(Detail d) {
    switch (d) {
    case DETAIL_PEQ:
        return input_editor_show_detail(INPUT_DETAIL_PEQ);
    case DETAIL_GATE:
        return input_editor_show_detail(INPUT_DETAIL_GATE);
    case DETAIL_COMP:
        return input_editor_show_detail(INPUT_DETAIL_COMP);
    case DETAIL_NONE:
        return;
    }
}

// A bus has no gate.
void show_output_detail(Detail d) {
    if (d == DETAIL_PEQ) output_editor_show_detail(OUTPUT_DETAIL_PEQ);
    if (d == DETAIL_COMP) output_editor_show_detail(OUTPUT_DETAIL_COMP);
}

// An effect return has the PEQ page alone.
void show_effect_detail(Detail d) {
    if (d == DETAIL_PEQ) effect_editor_show_peq();
}

// The editor on screen: its family, the channel it shows (-1 before the
// first), its shell and how it shows a detail page.
struct OnScreen {
    ChannelType type = CH_GLOBAL;
    int index = -1;
    EditorShell* shell = nullptr;
    void (*show)(Detail) = nullptr;
};

OnScreen editor_on_screen() {
    PageFrame* frame = main_frame();
    while (frame) {
        PageFrame* inner = nullptr;
        const PageDesc* d = frame->current(0, &inner);
        if (!d) break;
        switch (d->id) {
        case PAGE_EDIT_INPUT:
            return {CH_INPUT, input_editor_parts().index, input_editor_parts().shell,
                    show_input_detail};
        case PAGE_EDIT_OUTPUT:
            return {CH_BUS, output_editor_parts().index, output_editor_parts().shell,
                    show_output_detail};
        case PAGE_EDIT_EFX:
            return {CH_EFFECT, effect_editor_parts().index, effect_editor_parts().shell,
                    show_effect_detail};
        default:
            frame = inner;
        }
    }
    return {};
}

} // namespace

bool editor_focus_slot(int slot) {
    const OnScreen e = editor_on_screen();
    if (e.index < 0 || !e.shell) return false;
    const Shortcut* s = shortcut_of(e.type, slot);
    if (!s) return false;
    // A cell the channel does not show (the stereo input's GAIN, a linked
    // pair's PAN, an effect return's fifth band) is no shortcut.
    QAbstractButton* cell =
        value_focus_member_of(e.shell->focus, param_id(e.type, static_cast<unsigned>(e.index),
                                                       static_cast<unsigned>(slot)));
    if (s->target == TARGET_CELL && (!cell || cell->isHidden())) return false;
    e.show(s->detail);
    if (s->target == TARGET_CELL) value_focus_pick(e.shell->focus, cell);
    if (s->target == TARGET_LEVEL) value_focus_pick(e.shell->focus, e.shell->vol);
    return true;
}
