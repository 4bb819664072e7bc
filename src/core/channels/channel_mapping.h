// Which connector feeds which channel: a run of mapping words, each holding
// the 1-based number of the connector (or channel) it is joined to, 0 for
// none. Each number serves one word at most, so joining one clears it from
// every other word.
#pragma once

#include "core/params/param_store.h"

struct MappingTable {
    ParamId first; // the word of entry 0
    int count;
};

inline constexpr MappingTable INPUT_MAPPING = {ID_INPUT_MAPPING, INPUT_MAPPINGS};
inline constexpr MappingTable OUTPUT_MAPPING = {ID_OUTPUT_MAPPING, OUTPUT_MAPPINGS};

// Joins entry to number (1-based): every other entry holding number is set to
// 0 first, then entry is set unless it holds number already. Writes go
// through the link rules. False for an entry or number out of range (0 and
// past 0xFFFF are not numbers).
bool mapping_join(ParamStore& s, const MappingTable& t, int entry, unsigned number);
// Every entry back to its preset value.
void mapping_reset(ParamStore& s, const MappingTable& t);
// Whether id is one of the table's words.
inline bool mapping_holds(const MappingTable& t, unsigned id) {
    return id >= t.first && id < t.first + static_cast<unsigned>(t.count);
}
