// The value focus of an editor: one fader (the channel strip's) edits
// whichever value the user picked last - the level, a cell, a send. The
// members form one radio group; picking one sets the fader up for that
// parameter's kind, moving the fader writes it, and a change arriving for
// it moves the fader unless the editor itself is writing it or the user
// holds the fader.
//
//   ValueFocus* f = value_focus_create(strip_fader);
//   value_focus_add(f, vol_button);           // every member once
//   value_focus_bind(f, vol_button, level_id); // on every channel shown
//   value_focus_pick(f, vol_button);           // the fader now edits the level
//   ... strip reports a fader move:  value_focus_fader_moved(f);
//   ... a change notification:       value_focus_follow(f, id, value);
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class Fader;
class QAbstractButton;
class StripValueLabel;
struct ValueFocus;

// label, when given, reads the focused value's text.
ValueFocus* value_focus_create(Fader* fader, StripValueLabel* label);
void value_focus_add(ValueFocus* f, QAbstractButton* member);
// The parameter a member edits (ID_UNDEF: picking it focuses nothing).
void value_focus_bind(ValueFocus* f, QAbstractButton* member, ParamId id);
// A member whose range depends on another value (an effect parameter's
// maximum on the effect type): the fader runs over the raw values 0 .. max
// and is disabled while the range is empty; max < 0 ends the limit.
void value_focus_limit(ValueFocus* f, QAbstractButton* member, int max);
// Checks the member, focuses its parameter and sets the fader up for it.
void value_focus_pick(ValueFocus* f, QAbstractButton* member);
ParamId value_focus_id(const ValueFocus* f);
QAbstractButton* value_focus_member(const ValueFocus* f);
// The member bound to id, or null when none edits it.
QAbstractButton* value_focus_member_of(const ValueFocus* f, ParamId id);
// The fader's value as the focused parameter's raw value, written through
// the link rules; a level word keeps its switches.
void value_focus_fader_moved(ValueFocus* f);
// Moves the fader when id is the focused parameter.
void value_focus_follow(ValueFocus* f, ParamId id, std::uint16_t value);

// The fader set-up of a kind and the conversions both ways, shared with the
// editors' other faders.
struct FocusScale {
    bool level_law; // the fader's dB law (the level)
    int min, max;   // else the integer range: table positions or step units
};
FocusScale focus_scale(unsigned kind);
float focus_fader_value(unsigned kind, std::uint16_t raw);
std::uint16_t focus_raw_of(unsigned kind, float fader_value, std::uint16_t stored);
