// The send strips of a channel editor: one strip per send of the channel's
// family (AUX 1-14, FX 1-4, the main pair), each with the name of the bus it
// feeds, a fader for the send level, POS and PRE, and on the digital input
// the two link-mode buttons. Tapping a strip's name gives it the editor's
// value focus.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class QWidget;
struct EditorSends;
struct ValueFocus;

EditorSends* editor_sends_create(QWidget* parent, ValueFocus* focus);
QWidget* editor_sends_widget(const EditorSends* s);
// Binds the strips to a channel and shows the stored values.
void editor_sends_bind(EditorSends* s, ChannelType type, unsigned index);
// A change notification; true when it was one of the shown sends or link
// modes.
bool editor_sends_on_param(EditorSends* s, ParamId id, std::uint16_t value);
// A bus or effect was renamed (an empty text: its default label).
void editor_sends_on_name(EditorSends* s, int code, const char* text);
// The identifier a send strip writes: on the digital input a send linked in
// mode 2 is the partner's.
ParamId editor_send_target(ChannelType type, unsigned index, ParamId own);
