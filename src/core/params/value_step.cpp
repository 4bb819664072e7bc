/*
 * Computes the raw value one control step away from a parameter's current value, without writing
 * it back to the store. value_step reads the value and picks a rule by the parameter's kind. Kind
 * 1 becomes on or off. Table kinds move to the neighbouring entry of their table. Level words step
 * only their level bits or set a flag bit. Filter codes go to pass_code_step. Effect parameters
 * (28, 29) are bounded by their channel's effect type. Every other kind moves by its descriptor's
 * step in units.
 */
#include "core/params/value_step.h"

#include "core/fx/effect_choice.h"

#include "core/eq/pass_filter_code.h"
#include "core/fx/effect_table.h"
#include "core/params/value_kind.h"

namespace {

// Moves along a kind's table from the entry nearest the current value.
std::uint16_t table_step(unsigned kind, std::uint16_t v, int direction) {
    // The current value is mapped to the nearest table entry, moved one entry and clamped to [0,
    // count - 1], so stepping up from the last entry returns the last entry again. A direction of
    // 0 counts as up.
    const ValueTable t = value_table(kind);
    int i = value_table_nearest(t, value_to_eng(kind, v)) + (direction >= 0 ? 1 : -1);
    if (i < 0) i = 0;
    if (i > t.count - 1) i = t.count - 1;
    return eng_to_value(kind, t.values[i]);
}

std::uint16_t level_step(unsigned kind, std::uint16_t v, int direction, int selector) {
    switch (selector) {
    case STEP_LEVEL: {
        // Only the level bits come from the table step; the bits under LEVEL_FLAGS are kept from
        // the current word.
        const std::uint16_t level = table_step(kind, v, direction) & LEVEL_MASK;
        return static_cast<std::uint16_t>((v & LEVEL_FLAGS) | level);
    }
    case STEP_BIT14:
        // Unlike the level case, a direction of 0 clears the bit here, because only a direction
        // above 0 sets it.
        return static_cast<std::uint16_t>(direction > 0 ? v | 0x4000 : v & ~0x4000);
    case STEP_BIT15:
        return static_cast<std::uint16_t>(direction > 0 ? v | 0x8000 : v & ~0x8000);
    // An unknown selector leaves the word unchanged.
    default:
        return v;
    }
}

std::uint16_t linear_step(unsigned kind, std::uint16_t v, int direction) {
    const ValueDesc& d = value_desc(kind);
    // The step is taken in the kind's units and clamped to [min, max]. For example, with step 5
    // and min 0, stepping down from 3 gives -2, which is clamped to 0.
    std::int32_t u = value_units(kind, v) + (direction >= 0 ? d.step : -d.step);
    if (u < d.min) u = d.min;
    if (u > d.max) u = d.max;
    // Kind 8 stores the choice index itself, not the choice it names.
    if (kind == 8) return static_cast<std::uint16_t>(u);
    return eng_to_value(kind, value_from_units(kind, u));
}

} // namespace

// The channel index is taken from the parameter's id, and that channel's effect-type slot is read
// from the store. The result is passed through effect_type_shown.
int param_effect_type_of(const ParamStore& s, unsigned id) {
    const unsigned channel = param_channel_index(id);
    return effect_type_shown(channel, param_get(s, param_id(CH_EFFECT, channel, SLOT_EFFECT_TYPE)));
}

std::uint16_t value_step(const ParamStore& s, unsigned id, int direction, int selector) {
    if (!param_valid(id)) return 0;
    const unsigned kind = param_kind(id);
    const std::uint16_t v = s.values[id];
    switch (kind) {
    case 1:
        // The current value is ignored: up always gives 1 and down always gives 0.
        return direction >= 0 ? 1 : 0;
    case 10:
    case 12:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
        return table_step(kind, v, direction);
    case 15:
    case 16:
        return level_step(kind, v, direction, selector);
    case 17:
    case 18:
        // Kind 17 uses the high-pass row and kind 18 the low-pass row. The slope moves only when
        // the selector is STEP_FILTER_SLOPE.
        return static_cast<std::uint16_t>(pass_code_step(kind == 17 ? PASS_ROW_HIGH : PASS_ROW_LOW,
                                                         v, selector == STEP_FILTER_SLOPE,
                                                         direction));
    case 28:
    case 29: {
        // Here the whole direction is added, not only its sign. For example, v 3 with direction 5
        // and a max of 4 gives 8, which is clamped to 4. Kind 28 reads the limit of effect
        // parameter 1 and kind 29 the limit of parameter 2.
        const int max = effect_param_max(param_effect_type_of(s, id), kind == 28 ? 1 : 2);
        int next = v + direction;
        if (next < 0) next = 0;
        if (next > max) next = max;
        return static_cast<std::uint16_t>(next);
    }
    default:
        return linear_step(kind, v, direction);
    }
}
