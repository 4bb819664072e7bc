// The physical panel's encoders over a channel editor's value focus: one
// step of the focused value for each turn the panel reports, direction by
// the turn's sign. Encoder 0 steps whatever is focused; the others each
// step one kind of control only, and nothing else:
//   encoder 3  the input gain, the pan, the high- and low-pass frequencies
//   encoder 4  the EQ band frequencies
//   encoder 5  the compressor's ratio, attack, release and threshold
// A linked input pair pans as one and is not stepped. The stereo input's
// sends that feed its right half alone (an AUX send linked to the right
// half, the send into main right) step from the right half's word.
#pragma once

struct ValueFocus;

inline constexpr int ENCODER_ANY_FOCUS = 0;
inline constexpr int ENCODER_GAIN_AND_FILTERS = 3;
inline constexpr int ENCODER_BAND_FREQUENCY = 4;
inline constexpr int ENCODER_COMPRESSOR = 5;

// An editor's on_encoder: nothing while no member is focused or the focused
// member edits nothing.
void editor_encoder_step(const ValueFocus* f, int encoder, int delta);
