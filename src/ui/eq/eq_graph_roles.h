// A channel's EQ parameters onto an EQ graph: the filter types and
// frequencies and the bands' frequency, gain and Q, by slot role. Shared by
// the channel cards, the editors' previews and their large graphs.
#pragma once

#include "core/params/slot_role.h"

#include <cstdint>

class EqGraph;
struct EqPoint;

// Shows value v of element k of role on the graph; false for roles the
// graph does not draw (nothing changes then).
bool eq_graph_show_role(EqGraph* eq, SlotRole role, unsigned k, std::uint16_t v);
// The role element a dragged point writes: the filter frequencies, or band
// k's frequency (and gain, second).
struct EqDragWrite {
    SlotRole role;
    unsigned k;
    unsigned kind;
    double value;
};
// The writes of a drag of point p, at most two; returns their count.
int eq_graph_drag_writes(const EqGraph* eq, const EqPoint* p, EqDragWrite out[2]);
