// The fixed tables of the EQ graph: its frequency and gain axes with their
// labels and the analyser's band centres. Its colours are the palette's
// (eq_color in ui/toolkit/colors.h).
#pragma once

#include "ui/toolkit/colors.h"

#include <cstdint>
#include <span>

// One axis line: its value, its label ("" for none) and, once laid out, its
// pixel position inside the plot.
struct EqAxisEntry {
    double value;
    char label[8];
    int position;
};

// 14 Hz to 24 kHz, labelled at 20, 50, 100, ... 20K; the first entry's label
// names the unit.
std::span<const EqAxisEntry> eq_default_freq_table();
// -12 to +12 dB in steps of 3, labelled every 6 dB; the first label names
// the unit.
std::span<const EqAxisEntry> eq_default_gain_table();

inline constexpr int EQ_RTA_BANDS = 32;
// The analyser's band centres in Hz, one per bar.
extern const float EQ_RTA_CENTRES[EQ_RTA_BANDS];
