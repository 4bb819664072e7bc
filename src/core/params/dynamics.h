// The gate's and compressor's figures as their editors draw them: the gate
// envelope's decay, the compressor's ratio and gain reduction, value cells
// held to their kind's range and analyser bars. Pure arithmetic on raw
// words; any raw value a device may report is safe.
#pragma once

#include <cstdint>

// The gate graph's decay: attack (kind 6) times the multiplier the DECAY
// cell shows (kind 8: x2, x4, x6, x8, x16 or x32; a word past the choices
// reads as the last). Computed wide and held to what an int32 graph setter
// takes.
std::int32_t dyn_gate_decay(std::uint16_t attack_raw, std::uint16_t decay_raw);

// The compressor ratio (kind 12), never below 1, so a slope of 1/ratio
// always exists. Above 40 reads "Infinity"; 60 is kept as it is.
double dyn_ratio(std::uint16_t raw);

// The gain-reduction meter, in dB 0 to 30: make-up gain (kind 14) plus what
// the compressor's input meter shows above its output meter.
int dyn_gain_reduction(std::uint16_t makeup_raw, int in_db, int out_db);

// The engineering value of a raw word held to its kind's range first (an
// input gain word can go past 60 through its 64-entry table). A cell's text
// and bar come from this. The ratio cell uses dyn_ratio: its descriptor ends
// at 41, below the 60 ("Infinity") the compressor graph writes.
double dyn_clamped_eng(unsigned kind, std::uint16_t raw);

// An analyser byte as a bar level 0 to 100; bytes below 9 are silence.
int dyn_rta_level(std::uint8_t byte);
