// "edit_efx": one of the four effect channels on one screen - the sixteen
// effect buttons of its half, PARAM1 and PARAM2 of the chosen effect with a
// TAP tempo for the delays (the space bar taps too), the 4-band return PEQ,
// the level strip, the sends with their bank picker, DCA and mute groups
// and the FADER page. Built on the editors' shell (editor_shell.h).
//
// An effect choice goes to the mixer as the channel's effect-button word,
// and its parameters are recalled from the effect memory at once; the
// mixer's acknowledgement confirms it. Unacknowledged, the channel's effect
// words are read back from the mixer and the choice is reported as failed.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_EDIT_EFX;

class GradButton;
class QAbstractButton;
class QWidget;
struct EditorShell;
struct SendRow;

// The parts of the editor, for the program's tests.
struct EffectEditorParts {
    int index = -1; // the effect channel shown, -1 before the first
    EditorShell* shell = nullptr;
    GradButton* effects[16] = {};
    QAbstractButton* param1 = nullptr;
    QAbstractButton* param2 = nullptr;
    QAbstractButton* tap = nullptr;
    QAbstractButton* types = nullptr; // "EFFECT TYPES"
    QWidget* visible_page = nullptr;
    QWidget* effect_page = nullptr;
    QWidget* peq_page = nullptr;
    SendRow* sends = nullptr;
    int choices_failed = 0; // choices the mixer never acknowledged
};
const EffectEditorParts& effect_editor_parts();
// Shows the PEQ page (as the PEQ preview does), in the PARAMETERS view.
void effect_editor_show_peq();
// A tap of TAP at a time in milliseconds (the button and the space bar use
// the interface clock).
void effect_editor_tap(std::uint32_t now_ms);
