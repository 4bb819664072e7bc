// The input editor's channel page chain: where the channel's signal comes
// from (its input, or a recorder track it plays back), the recorder track
// it feeds, and the gain stage. The record routing words say which track
// takes which channel:
//   2533 + k  the source of track k (0 none, 1-32 an input's number)
//   2565 + k  the channel track k returns to (coded the same way)
//   2597 + k  track k's record level, 2629 + k its playback level (0-100 %)
//   2661 + k  1: the channel routed to track k takes its live input;
//             0: it plays track k back
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class QWidget;
struct InputChain;
struct ValueFocus;

InputChain* input_chain_create(QWidget* parent, ValueFocus* focus);
QWidget* input_chain_widget(const InputChain* c);
void input_chain_bind(InputChain* c, unsigned input);
// Record routing or level words: redraws the chain 50 ms after the last.
bool input_chain_on_param(InputChain* c, ParamId id);
