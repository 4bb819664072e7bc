// What the simulated mixer does with the values surfaces write: it can
// withhold the acknowledgement of chosen identifiers (as a mixer whose
// answer is lost), and it can clamp values to their kinds' ranges (as a
// mixer that refuses what it cannot hold), so that partial copies and
// refused values can be tested. Set by options at start and by
// standard-input commands while it runs.
#pragma once

#include <cstdint>

struct SimWriteFaults {
    bool no_ack = false; // identifiers first..last are stored but never acknowledged
    unsigned no_ack_first = 0;
    unsigned no_ack_last = 0;
    bool clamp = false; // values are stored and acknowledged as their kinds' ranges allow
};

// "FIRST-LAST" (or one identifier) within the identifier space, first not
// after last.
bool sim_writes_parse_range(const char* text, unsigned& first, unsigned& last);
bool sim_writes_acknowledged(const SimWriteFaults& f, unsigned id);
// The value the mixer keeps of a written one: the same unless clamping is on
// and it lies outside its kind's range. A level word keeps its two switches.
std::uint16_t sim_writes_kept(const SimWriteFaults& f, unsigned id, std::uint16_t value);
