// The physical control panel served over the device link: its input
// (type 96) applied to the store, its fader positions paced and acknowledged
// like values, its indicator lamps batched and sent as words (type 99).
// Main thread only, driven by the protocol engine's hooks.
//
// How the host drives it:
//   panel_init(p, engine)         once, after engine_init; then point the
//                                 engine's panel hooks and the store's
//                                 panel_level hook at the functions below
//   p.hooks                       where keys and encoders go
//   panel_set_layer(p, layer)     when the overview's bank changes
//   panel_resend_indicators(p)    at the end of a full read, on the link's up-edge
#pragma once

#include "core/panel/panel_strip.h"
#include "core/params/send_queue.h"
#include "core/protocol/engine.h"

#include <cstdint>

inline constexpr int PANEL_LAYERS = 5;
inline constexpr int PANEL_INDICATORS = 126;
inline constexpr int PANEL_INDICATOR_WORDS = 8;
inline constexpr std::uint32_t PANEL_INDICATOR_DELAY_MS = 50;

// Panel controls (type 96 input, type 99 output).
inline constexpr unsigned PANEL_CONTROL_KEY = 1;
inline constexpr unsigned PANEL_CONTROL_FADER = 2;       // + position
inline constexpr unsigned PANEL_CONTROL_ENCODER = 53;    // + encoder
inline constexpr unsigned PANEL_CONTROL_POSITION = 104;  // + position, output
inline constexpr unsigned PANEL_CONTROL_INDICATOR = 157; // + word, output
inline constexpr int PANEL_ENCODERS = 51;

// Key values: bit 14 is the held-down state, bit 15 a scene key's second
// function.
inline constexpr std::uint16_t PANEL_KEY_HELD = 0x4000;
inline constexpr std::uint16_t PANEL_KEY_SECOND = 0x8000;
inline constexpr std::uint16_t PANEL_KEY_CODE = 0x3FFF;

// Encoders with a fixed target: the headphone level and the lamp brightness.
inline constexpr int PANEL_ENCODER_PHONES = 1;
inline constexpr int PANEL_ENCODER_BRIGHTNESS = 2;

// The scene indicators: scene 1 to 6 lights indicator 87 + scene.
inline constexpr int PANEL_SCENE_KEYS = 6;
inline constexpr int PANEL_SCENE_INDICATOR = 87;

// Where the panel reaches the interface. Every hook is optional.
struct PanelHooks {
    void* user = nullptr;
    // A key: its whole value (code, held-down bit, second-function bit).
    void (*key)(void* user, std::uint16_t value) = nullptr;
    // An encoder without a fixed target turned by a signed step.
    void (*encoder)(void* user, int encoder, int step) = nullptr;
    // The headphone level was stepped: show its pop-up.
    void (*phones_level)(void* user) = nullptr;
};

struct Panel {
    Engine* engine;
    PanelHooks hooks;
    int layer; // 0 to 4, the bank the faders show
    SendQueue<PANEL_POSITIONS> positions;
    std::uint16_t indicators[PANEL_INDICATOR_WORDS];
    std::uint8_t changed; // one bit a word
    bool indicators_due;  // a change waits for its batch
    std::uint32_t indicators_at;
};

void panel_init(Panel& p, Engine& engine);

// Type 96: keys, fader moves and encoder turns, as big-endian pairs. Ignored
// unless the program serves the panel, and while the surface is locked.
void panel_input(Panel& p, const std::uint8_t* pairs, int n_pairs);

// Positions: queue one level's position when it is on the current layer;
// queue every strip of the layer (once the full read is complete); the paced
// sender; the panel's acknowledgement; drop everything.
void panel_queue_position(Panel& p, unsigned id);
void panel_queue_positions(Panel& p);
void panel_ack(Panel& p, const std::uint8_t* pairs, int n_pairs);
void panel_cancel_all(Panel& p);
// Every sender pass: due positions, and the indicator batch once its delay
// has run out.
void panel_send(Panel& p);
void panel_send_indicators(Panel& p);

// The layer the faders show; queues the layer's positions.
void panel_set_layer(Panel& p, int layer);

// Indicators: one lamp (outside 0 to 125 ignored); every word sent again now.
void panel_set_indicator(Panel& p, int indicator, bool on);
bool panel_indicator(const Panel& p, int indicator);
void panel_resend_indicators(Panel& p);
// Lights the current scene's indicator (scenes 1 to 6) and no other.
void panel_show_scene(Panel& p, unsigned scene);
