// The DCA and mute-group buttons of a channel editor: "DCA GROUP" 1-8 and
// "MUTE GROUP" 1-6, checked while the channel is a member. A change of any
// group's member words redraws them once, 50 ms after the last.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class QWidget;
struct EditorGroups;

EditorGroups* editor_groups_create(QWidget* parent);
QWidget* editor_groups_widget(const EditorGroups* g);
void editor_groups_bind(EditorGroups* g, ChannelType type, unsigned index);
// True when id is a member word of a DCA or mute group (the redraw follows).
bool editor_groups_on_param(EditorGroups* g, ParamId id);
// Whether the buttons show membership i of DCA (or mute group) now.
bool editor_groups_checked(const EditorGroups* g, ChannelType group_type, unsigned group);
