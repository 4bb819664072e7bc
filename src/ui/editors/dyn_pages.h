// The GATE and COMP pages of the channel editors, with the small previews
// of the channel page. Both pages show and write this channel's gate or
// compressor parameters; the previews draw the same curves and only show.
//
// The compressor's own meters are the mixer's word METER_COMP_ID (the
// compressor input level in its low byte, the output level in its high
// byte, for the selected channel); the gain-reduction meter shows the
// make-up gain plus input minus output.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class CompGraph;
class GateGraph;
class QWidget;
struct CompPage;
struct GatePage;
struct ValueFocus;

GatePage* gate_page_create(QWidget* parent, ValueFocus* focus, GateGraph* preview);
QWidget* gate_page_widget(const GatePage* p);
void gate_page_bind(GatePage* p, unsigned input);
bool gate_page_on_param(GatePage* p, ParamId id, std::uint16_t value);

CompPage* comp_page_create(QWidget* parent, ValueFocus* focus, ChannelType type,
                           CompGraph* preview);
QWidget* comp_page_widget(const CompPage* p);
CompGraph* comp_page_graph(const CompPage* p);
void comp_page_bind(CompPage* p, unsigned index);
bool comp_page_on_param(CompPage* p, ParamId id, std::uint16_t value);
// Sets the compressor's meters from the store; call on the editor's meter
// beat.
void comp_page_show_meters(CompPage* p);
// The gain-reduction meter's value now (for tests and the panel's lamps).
int comp_page_gain_reduction(const CompPage* p);

// The previews as the channel page shows them: compact, not clickable.
GateGraph* gate_preview_create(QWidget* parent);
CompGraph* comp_preview_create(QWidget* parent);
