// The mixer's own control panel as the simulator plays it: the frames its
// keys, faders and encoders send (type 96), and what it keeps of the type-99
// frames a surface sends it: the fader positions and the lamp words.
#pragma once

#include "core/panel/panel.h"

#include <cstdint>
#include <cstdio>

// The control numbers are the program's own (core/panel/panel.h).
inline constexpr int SIM_PANEL_POSITIONS = PANEL_CONTROL_ENCODER - PANEL_CONTROL_FADER;
inline constexpr int SIM_PANEL_LAMP_WORDS = PANEL_INDICATOR_WORDS;
inline constexpr unsigned SIM_PANEL_KEY_CONTROL = PANEL_CONTROL_KEY;
inline constexpr unsigned SIM_PANEL_FADER_FIRST = PANEL_CONTROL_FADER;
inline constexpr unsigned SIM_PANEL_FADER_LAST = PANEL_CONTROL_ENCODER - 1;
inline constexpr unsigned SIM_PANEL_ENCODER_FIRST = PANEL_CONTROL_ENCODER;
inline constexpr unsigned SIM_PANEL_ENCODER_LAST = PANEL_CONTROL_POSITION - 1;
inline constexpr unsigned SIM_PANEL_POSITION_FIRST = PANEL_CONTROL_POSITION; // + position
inline constexpr unsigned SIM_PANEL_LAMP_FIRST = PANEL_CONTROL_INDICATOR;    // + word

struct SimPanel {
    std::int32_t positions[SIM_PANEL_POSITIONS]; // -1: none received yet
    std::int32_t lamps[SIM_PANEL_LAMP_WORDS];    // -1: none received yet
    long position_pairs = 0;                     // position pairs received in all
    long lamp_pairs = 0;                         // lamp word pairs received in all
    bool drop_echo = false;                      // positions are stored but not acknowledged
};

void sim_panel_init(SimPanel& p, bool drop_echo);
// Builds the type-96 frame of one control/value pair into out (FRAME_MAX
// bytes); returns its length.
int sim_panel_input(std::uint8_t* out, unsigned control, std::uint16_t value);
// Takes a type-99 payload of len bytes: positions and lamp words in range
// are stored, other pairs ignored. The position pairs to acknowledge go to
// echo (len bytes at most) unless acknowledging is off; returns the bytes
// written there.
int sim_panel_output(SimPanel& p, const std::uint8_t* payload, int len, std::uint8_t* echo);
// Writes the line 'panel show' answers: "panel pairs=N words=M positions P0
// .. P50 lamps W0 .. W7": position and lamp word pairs received in all, then
// the last of each, '-' for those that never came.
void sim_panel_show(const SimPanel& p, std::FILE* to);
