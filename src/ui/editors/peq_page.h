// The PEQ page of the channel editors: the large EQ graph (drag a point to
// write its frequency and gain), BYPASS, RESET, the analyser's RTA and
// COLOR, and the table of filter and band cells. The bands are the
// family's (four on inputs, five on effect returns, seven on buses).
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class EqGraph;
class QWidget;
struct PeqPage;
struct ValueFocus;

// bands: how many of the family's bands the page shows (an effect return's
// fifth band is not shown); analyser: whether it offers RTA and COLOR (when
// the program's analyser is enabled).
PeqPage* peq_page_create(QWidget* parent, ValueFocus* focus, ChannelType type, int bands,
                         bool analyser);
QWidget* peq_page_widget(const PeqPage* p);
EqGraph* peq_page_graph(const PeqPage* p);
void peq_page_bind(PeqPage* p, unsigned index);
// A change of this channel's slot, or of the analyser words; true when shown.
bool peq_page_on_param(PeqPage* p, ParamId id, std::uint16_t value);
// The small read-only picture of a channel's EQ that the editors show on
// their channel page: compact, plain grid, main blue, with bands.
EqGraph* peq_preview_create(QWidget* parent, int bands);
// The analyser bars on or off (the page's channel is the analyser source).
void peq_page_set_rta(PeqPage* p, bool on);
// Shows the analyser bytes the device reported (31 of them).
void peq_page_feed_rta(PeqPage* p, const std::uint8_t* bytes, int count);
