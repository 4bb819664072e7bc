/*
 * Maps a channel's EQ slot roles onto the points of an EqGraph, in both directions.
 * eq_graph_show_role turns a raw parameter word into engineering units with value_to_eng and the
 * role's kind, then moves the high-pass, low-pass or band point. eq_graph_drag_writes works the
 * other way: it finds which point was dragged and lists the role writes that drag implies.
 */
#include "ui/eq/eq_graph_roles.h"

#include "core/params/value_kind.h"
#include "ui/eq/eq_graph.h"

bool eq_graph_show_role(EqGraph* eq, SlotRole role, unsigned k, std::uint16_t v) {
    // A k at or past the band count gives no band, so the band roles below change nothing but
    // still return true, and the caller treats the role as handled.
    EqPoint* band = static_cast<int>(k) < eq_graph_band_count(eq)
                        ? eq_graph_band(eq, static_cast<int>(k))
                        : nullptr;
    switch (role) {
    case ROLE_HIGH_PASS_TYPE:
        // Filter type roles pass the raw word through as the point's code, with no unit
        // conversion.
        eq_point_set_code(eq_graph_high_pass(eq), v);
        return true;
    case ROLE_LOW_PASS_TYPE:
        eq_point_set_code(eq_graph_low_pass(eq), v);
        return true;
    case ROLE_HIGH_PASS_FREQ:
        eq_point_set_freq(eq_graph_high_pass(eq), value_to_eng(KIND_HIGH_PASS_FREQ, v));
        return true;
    case ROLE_LOW_PASS_FREQ:
        eq_point_set_freq(eq_graph_low_pass(eq), value_to_eng(KIND_LOW_PASS_FREQ, v));
        return true;
    case ROLE_EQ_FREQ:
        if (band) eq_point_set_freq(band, value_to_eng(KIND_EQ_FREQ, v));
        return true;
    case ROLE_EQ_GAIN:
        if (band) eq_point_set_gain(band, value_to_eng(KIND_EQ_GAIN, v));
        return true;
    case ROLE_EQ_WIDTH:
        if (band) eq_point_set_q(band, value_to_eng(KIND_EQ_WIDTH, v));
        return true;
    default:
        return false;
    }
}

int eq_graph_drag_writes(const EqGraph* eq, const EqPoint* p, EqDragWrite out[2]) {
    if (p == eq_graph_high_pass(eq)) {
        out[0] = {ROLE_HIGH_PASS_FREQ, 0, KIND_HIGH_PASS_FREQ, eq_point_freq(p)};
        return 1;
    }
    if (p == eq_graph_low_pass(eq)) {
        out[0] = {ROLE_LOW_PASS_FREQ, 0, KIND_LOW_PASS_FREQ, eq_point_freq(p)};
        return 1;
    }
    // The search is linear over the bands; a point that is neither filter nor any band yields zero
    // writes.
    for (int b = 0; b < eq_graph_band_count(eq); ++b)
        if (eq_graph_band(eq, b) == p) {
            const auto k = static_cast<unsigned>(b);
            // Only frequency and gain are written, so a drag never changes a band's Q.
            out[0] = {ROLE_EQ_FREQ, k, KIND_EQ_FREQ, eq_point_freq(p)};
            out[1] = {ROLE_EQ_GAIN, k, KIND_EQ_GAIN, eq_point_gain(p)};
            return 2;
        }
    return 0;
}
