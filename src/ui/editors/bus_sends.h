// The output editor's send strips: "SENDS ON FADERS" picks a bank of
// channels (the banks up to the first that ends in a bus or a DCA), and a
// strip for each of its channels shows and writes that channel's send into
// the edited bus, with POS and PRE; the digital input's strip also carries
// L and R for the link mode of its send into an AUX bus.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class FaderStrip;
class QWidget;
struct BusSends;
struct ValueFocus;

BusSends* bus_sends_create(QWidget* parent, ValueFocus* focus);
QWidget* bus_sends_widget(const BusSends* s);
void bus_sends_bind(BusSends* s, unsigned bus);
// Fills the strips with a bank's channels (0 to the last bank offered).
void bus_sends_choose_bank(BusSends* s, int bank);
int bus_sends_bank_count(const BusSends* s);
bool bus_sends_on_param(BusSends* s, ParamId id, std::uint16_t value);
void bus_sends_on_name(BusSends* s, int code, const char* text);
// The strip of a channel, or null when the chosen bank does not show it.
FaderStrip* bus_sends_strip(const BusSends* s, ChannelType type, unsigned index);
// The send word of a channel into a bus; ID_UNDEF when it has none.
ParamId send_into(ChannelType type, unsigned index, unsigned bus);
