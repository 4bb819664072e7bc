// The FADER page of the channel editors: a small fader strip for every
// channel of the bank that holds the edited one (its hidden channels left
// out), each writing its channel's level, on switch and solo, and redrawn
// from their changes.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class FaderStrip;
class QWidget;
struct EditorFaderPage;

EditorFaderPage* editor_fader_page_create(QWidget* parent);
QWidget* editor_fader_page_widget(const EditorFaderPage* p);
// Fills the strips with the bank of the channel and shows its values.
void editor_fader_page_bind(EditorFaderPage* p, ChannelType type, unsigned index);
bool editor_fader_page_on_param(EditorFaderPage* p, ParamId id, std::uint16_t value);
void editor_fader_page_on_name(EditorFaderPage* p, int code, const char* text);
// The strip showing a channel, or null.
FaderStrip* editor_fader_page_strip(const EditorFaderPage* p, ChannelType type, unsigned index);
