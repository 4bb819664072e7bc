/*
 * Parses id ranges for the no-ack fault and applies the write faults: whether a write to an id is
 * acknowledged, and what value is kept when clamping is on.
 */
#include "sim/sim_writes.h"

#include "core/params/value_kind.h"

#include <cerrno>
#include <cstdlib>

namespace {

bool identifier(const char* text, char** end, unsigned& out) {
    errno = 0;
    const long n = std::strtol(text, end, 10);
    // Only ids from 0 to PARAM_COUNT - 1 are accepted; overflow shows up as ERANGE.
    if (*end == text || errno == ERANGE || n < 0 || n >= PARAM_COUNT) return false;
    out = static_cast<unsigned>(n);
    return true;
}

} // namespace

bool sim_writes_parse_range(const char* text, unsigned& first, unsigned& last) {
    char* end = nullptr;
    unsigned a = 0, b = 0;
    // A leading digit is required because strtol would also take spaces and a sign.
    if (*text < '0' || *text > '9' || !identifier(text, &end, a)) return false;
    // A single id is a range of one: "7" gives 7 to 7; "10-20" gives 10 to 20; "20-10" is
    // rejected.
    if (*end == '\0') {
        b = a;
    } else if (*end == '-' && end[1] >= '0' && end[1] <= '9') {
        const char* second = end + 1;
        if (!identifier(second, &end, b) || *end != '\0') return false;
    } else {
        return false;
    }
    if (a > b) return false;
    first = a;
    last = b;
    return true;
}

bool sim_writes_acknowledged(const SimWriteFaults& f, unsigned id) {
    // With no-ack on, only ids inside the inclusive range go unacknowledged.
    return !f.no_ack || id < f.no_ack_first || id > f.no_ack_last;
}

std::uint16_t sim_writes_kept(const SimWriteFaults& f, unsigned id, std::uint16_t value) {
    if (!f.clamp || !param_valid(id)) return value;
    const unsigned kind = param_kind(id);
    const ValueDesc& d = value_desc(kind);
    // For levels only the masked level bits are compared with 0 dB plus the kind's maximum; above
    // it, level_word_with puts the top level into the word.
    if (value_kind_is_level(kind)) {
        const std::int32_t top = LEVEL_0DB + d.max;
        if ((value & LEVEL_MASK) <= top) return value;
        return level_word_with(value, static_cast<std::uint16_t>(top));
    }
    // Kinds read through a table, frequencies and plain words are kept as
    // they came: only linear ranges are known here.
    if (d.scale == 0 || value_table(kind).count > 0 || kind == 8) return value;
    const std::int32_t units = value_units(kind, value);
    if (units >= d.min && units <= d.max) return value;
    // A linear value outside its range is rebuilt from the nearer bound, min or max, in units.
    return eng_to_value(kind, value_from_units(kind, units < d.min ? d.min : d.max));
}
