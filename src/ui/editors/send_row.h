// The send strips of the output and effect editors: "SENDS ON FADERS" picks
// a bank of channels and a strip for each shows and writes the send that
// joins that channel to the edited bus or effect, with POS and PRE.
//
//   into a bus:    the banks up to the first that ends in a bus or a DCA;
//                  each channel's send into the bus; the digital input's
//                  strip also carries L and R for its link mode (AUX buses)
//   into an effect: the banks up to the first that ends in a DCA (a bank
//                  with the digital input reads "STEREO"); an input's send
//                  into the effect, and for a bus the effect's own send
//                  into that bus; two last strips always show the effect's
//                  sends to the main pair. A strip's name opens its
//                  channel's editor.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class FaderStrip;
class QWidget;
struct SendRow;
struct ValueFocus;

// dest_type: CH_BUS or CH_EFFECT.
SendRow* send_row_create(QWidget* parent, ValueFocus* focus, ChannelType dest_type);
QWidget* send_row_widget(const SendRow* s);
void send_row_bind(SendRow* s, unsigned dest_index);
// Fills the strips with a bank's channels (0 to the last bank offered).
void send_row_choose_bank(SendRow* s, int bank);
bool send_row_on_param(SendRow* s, ParamId id, std::uint16_t value);
void send_row_on_name(SendRow* s, int code, const char* text);
// The strip of a channel, or null when the chosen bank does not show it.
FaderStrip* send_row_strip(const SendRow* s, ChannelType type, unsigned index);
// The send word of a channel into a bus; ID_UNDEF when it has none.
ParamId send_into(ChannelType type, unsigned index, unsigned bus);
