#include "core/osc/osc_value.h"

#include "core/fx/effect_table.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_step.h"

#include <cmath>

namespace {

// Effect parameters range from 0 to a maximum that depends on the effect
// type of their channel; -1 for other kinds.
int effect_max(const ParamStore& s, unsigned id, unsigned kind) {
    if (kind != 28 && kind != 29) return -1;
    return effect_param_max(param_effect_type_of(s, id), kind == 28 ? 1 : 2);
}

// Kinds whose control moves along a value table. The input gain has a table
// longer than its range, and its control is linear.
bool table_control(unsigned kind) {
    return kind != KIND_GAIN && value_table(kind).count > 0;
}

std::uint16_t raw_of_units(unsigned kind, std::int32_t units) {
    if (kind == 8) return static_cast<std::uint16_t>(units); // the choice index itself
    return eng_to_value(kind, value_from_units(kind, units));
}

std::uint16_t keep_switches(unsigned kind, std::uint16_t current, std::uint16_t raw) {
    return value_kind_is_level(kind) ? level_word_with(current, raw) : raw;
}

} // namespace

std::uint16_t osc_clamp_value(const ParamStore& s, unsigned id, std::uint16_t raw) {
    const unsigned kind = param_kind(id);
    if (const int max = effect_max(s, id, kind); max >= 0)
        return raw > max ? static_cast<std::uint16_t>(max) : raw;
    const ValueDesc& d = value_desc(kind);
    const std::int32_t units = value_units(kind, raw);
    if (units >= d.min && units <= d.max) return raw;
    return keep_switches(kind, raw, raw_of_units(kind, units < d.min ? d.min : d.max));
}

float osc_position(const ParamStore& s, unsigned id) {
    const unsigned kind = param_kind(id);
    const std::uint16_t raw = param_get(s, id);
    double at = 0, span = 0;
    if (const int max = effect_max(s, id, kind); max >= 0) {
        at = raw, span = max;
    } else if (table_control(kind)) {
        const ValueTable t = value_table(kind);
        at = value_table_nearest(t, value_to_eng(kind, raw)), span = t.count - 1;
    } else {
        const ValueDesc& d = value_desc(kind);
        at = value_units(kind, raw) - d.min, span = d.max - d.min;
    }
    // A value outside its range (a device may report one) still sits on the
    // control.
    const double f = span > 0 ? at / span : 0;
    return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
}

// Positions map onto the nearest step of the control, so that a position
// read back sets the value it was read from.
std::uint16_t osc_value_at(const ParamStore& s, unsigned id, float position) {
    const double f = !(position > 0) ? 0.0 : position > 1 ? 1.0 : position; // NaN gives 0
    const unsigned kind = param_kind(id);
    if (const int max = effect_max(s, id, kind); max >= 0)
        return static_cast<std::uint16_t>(std::lround(f * max));
    const std::uint16_t current = param_get(s, id);
    if (table_control(kind)) {
        const ValueTable t = value_table(kind);
        const float eng = t.values[std::lround(f * (t.count - 1))];
        return keep_switches(kind, current, eng_to_value(kind, eng));
    }
    const ValueDesc& d = value_desc(kind);
    const auto units = static_cast<std::int32_t>(d.min + std::llround(f * (d.max - d.min)));
    return keep_switches(kind, current, raw_of_units(kind, units));
}
