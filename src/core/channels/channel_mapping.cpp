/*
 * Keeps each connector number in at most one word of a mapping table, and puts a table back to the
 * store's defaults, writing through param_set_linked.
 */
#include "core/channels/channel_mapping.h"

bool mapping_join(ParamStore& s, const MappingTable& t, int entry, unsigned number) {
    if (entry < 0 || entry >= t.count || number == 0 || number > 0xFFFF) return false;
    for (int k = 0; k < t.count; ++k) {
        const unsigned id = t.first + static_cast<unsigned>(k);
        // Other holders are cleared first so that number stays unique. For example, joining entry
        // 2 to 5 while entry 7 holds 5 sets entry 7 to 0, then sets entry 2 to 5.
        if (k != entry && param_get(s, id) == number) param_set_linked(s, id, 0, true);
    }
    const unsigned id = t.first + static_cast<unsigned>(entry);
    if (param_get(s, id) != number)
        param_set_linked(s, id, static_cast<std::uint16_t>(number), true);
    return true;
}

void mapping_reset(ParamStore& s, const MappingTable& t) {
    for (int k = 0; k < t.count; ++k) {
        const unsigned id = t.first + static_cast<unsigned>(k);
        param_set_linked(s, id, param_default(s, id), true);
    }
}
