/*
 * Keeps the panel's indicator lamps as 16-bit words with a mask of changed words, and sends the
 * changed words together in one frame after a short delay. panel_set_indicator marks a word and
 * starts the delay. panel_send_indicators, called repeatedly, sends once the deadline has passed.
 * panel_resend_indicators marks every word and sends at once.
 */
#include "core/panel/panel.h"

namespace {

bool lamps_wanted(const Panel& p) {
    return p.engine->store->take_over_panel || p.engine->store->local_device_present;
}

void send_marked(Panel& p) {
    std::uint8_t payload[4 * PANEL_INDICATOR_WORDS];
    int n = 0;
    for (int w = 0; w < PANEL_INDICATOR_WORDS; ++w) {
        if (!(p.changed >> w & 1)) continue;
        be16_put(payload + 4 * n, PANEL_CONTROL_INDICATOR + static_cast<unsigned>(w));
        be16_put(payload + 4 * n + 2, p.indicators[w]);
        ++n;
    }
    // The marks are cleared even when lamps are not wanted, so those changes are not sent later;
    // panel_resend_indicators sends every word again.
    p.changed = 0;
    p.indicators_due = false;
    if (n > 0 && lamps_wanted(p)) frame_send(*p.engine, MSG_PANEL_OUTPUT, payload, 4 * n);
}

} // namespace

void panel_set_indicator(Panel& p, int indicator, bool on) {
    if (indicator < 0 || indicator >= PANEL_INDICATORS) return;
    // Indicator 37 lands in word 2, bit 5.
    const int w = indicator / 16;
    const auto bit = static_cast<std::uint16_t>(1u << (indicator % 16));
    const auto word =
        static_cast<std::uint16_t>(on ? p.indicators[w] | bit : p.indicators[w] & ~bit);
    if (word == p.indicators[w]) return;
    p.indicators[w] = word;
    p.changed = static_cast<std::uint8_t>(p.changed | 1u << w);
    // Only the first change starts the delay. Later changes join the pending frame without pushing
    // the deadline back.
    if (!p.indicators_due) {
        p.indicators_due = true;
        p.indicators_at = engine_now(*p.engine) + PANEL_INDICATOR_DELAY_MS;
    }
}

bool panel_indicator(const Panel& p, int indicator) {
    if (indicator < 0 || indicator >= PANEL_INDICATORS) return false;
    return p.indicators[indicator / 16] >> (indicator % 16) & 1;
}

void panel_send_indicators(Panel& p) {
    if (!p.indicators_due) return;
    // The difference is taken as signed, so the check still holds when the millisecond clock
    // wraps.
    if (static_cast<std::int32_t>(engine_now(*p.engine) - p.indicators_at) < 0) return;
    send_marked(p);
}

void panel_resend_indicators(Panel& p) {
    p.changed = (1u << PANEL_INDICATOR_WORDS) - 1;
    send_marked(p);
}

void panel_show_scene(Panel& p, unsigned scene) {
    // Only the lamp of the matching scene key lights. Scene 0, or a number past the keys, clears
    // them all.
    for (unsigned s = 1; s <= PANEL_SCENE_KEYS; ++s)
        panel_set_indicator(p, PANEL_SCENE_INDICATOR + static_cast<int>(s), s == scene);
}
