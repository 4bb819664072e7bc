// The mixer's own control panel as the simulator plays it: the frames its
// keys, faders and encoders send (type 96), and what it keeps of the type-99
// frames a surface sends it: the fader positions and the lamp words.
#pragma once

#include <cstdint>
#include <cstdio>

inline constexpr int SIM_PANEL_POSITIONS = 51;
inline constexpr int SIM_PANEL_LAMP_WORDS = 8;
inline constexpr unsigned SIM_PANEL_KEY_CONTROL = 1;
inline constexpr unsigned SIM_PANEL_FADER_FIRST = 2;
inline constexpr unsigned SIM_PANEL_FADER_LAST = 52;
inline constexpr unsigned SIM_PANEL_ENCODER_FIRST = 53;
inline constexpr unsigned SIM_PANEL_ENCODER_LAST = 103;
inline constexpr unsigned SIM_PANEL_POSITION_FIRST = 104; // + position
inline constexpr unsigned SIM_PANEL_LAMP_FIRST = 157;     // + word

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
