/*
 * Decodes pairs of big-endian 16-bit control and value words from the panel and routes each pair
 * to key, fader or encoder handling; other controls are ignored. Nothing is handled unless the
 * store has taken over the panel and the surface is not locked. Keys and the remaining encoders go
 * to the hooks the panel holds, when they are set. Faders and the phones and brightness encoders
 * change parameters directly.
 */
#include "core/panel/panel.h"

#include "core/params/value_kind.h"
#include "core/params/value_step.h"

namespace {

// Keys whose own indicator shows while they are held down.
bool key_lamp_held(unsigned code) {
    return code == 60 || code == 61 || code == 64 || code == 67 || code == 68;
}

void on_key(Panel& p, std::uint16_t value) {
    const unsigned code = value & PANEL_KEY_CODE;
    const bool held = value & PANEL_KEY_HELD;
    // For these keys the lamp follows the key. The press is swallowed, and only the release
    // reaches the key hook.
    if (key_lamp_held(code)) {
        panel_set_indicator(p, static_cast<int>(code), held);
        if (held) return;
    }
    if (p.hooks.key) p.hooks.key(p.hooks.user, value);
}

// The level is clamped to its kind's top before it is stored: the panel
// reports up to 16383.
void on_fader(Panel& p, int position, std::uint16_t value) {
    const ParamId id = panel_strip_level(p.layer, position);
    if (id == ID_UNDEF) return;
    ParamStore& s = *p.engine->store;
    const std::int32_t top = LEVEL_0DB + param_desc(id).max;
    std::int32_t level = value & LEVEL_MASK;
    if (level > top) level = top;
    // The new word is built from the stored word and the clamped level. It is stored through
    // param_set_linked, so linked pairs and page notifications follow the change.
    param_set_linked(s, id, level_word_with(param_get(s, id), static_cast<std::uint16_t>(level)),
                     true);
    queue_end(p.positions, position); // the moving fader is not driven back
}

void on_encoder(Panel& p, int encoder, std::uint16_t value) {
    // The value is a signed step, so 0xFFFE reads as -2. Only its sign moves the phones and
    // brightness levels, by one STEP_LEVEL step per report. Other encoders get the full step.
    const int step = static_cast<std::int16_t>(value);
    if (step == 0) return;
    ParamStore& s = *p.engine->store;
    const int direction = step > 0 ? 1 : -1;
    if (encoder == PANEL_ENCODER_PHONES) {
        param_step(s, ID_PHONES_LEVEL, direction, STEP_LEVEL);
        if (p.hooks.phones_level) p.hooks.phones_level(p.hooks.user);
    } else if (encoder == PANEL_ENCODER_BRIGHTNESS) {
        param_step(s, ID_LAMP_BRIGHTNESS, direction, STEP_LEVEL);
        notify_page(s, ID_LAMP_BRIGHTNESS);
    } else if (p.hooks.encoder) {
        p.hooks.encoder(p.hooks.user, encoder, step);
    }
}

} // namespace

void panel_input(Panel& p, const std::uint8_t* pairs, int n_pairs) {
    if (!p.engine->store->take_over_panel || p.engine->surface_locked) return;
    for (int k = 0; k < n_pairs; ++k) {
        const unsigned control = be16_at(pairs + 4 * k);
        const std::uint16_t value = be16_at(pairs + 4 * k + 2);
        if (control == PANEL_CONTROL_KEY)
            on_key(p, value);
        else if (control >= PANEL_CONTROL_FADER && control < PANEL_CONTROL_FADER + PANEL_POSITIONS)
            on_fader(p, static_cast<int>(control - PANEL_CONTROL_FADER), value);
        else if (control >= PANEL_CONTROL_ENCODER &&
                 control < PANEL_CONTROL_ENCODER + PANEL_ENCODERS)
            on_encoder(p, static_cast<int>(control - PANEL_CONTROL_ENCODER), value);
    }
}
