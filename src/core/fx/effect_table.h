// The 32 effect types: names, the titles, texts and maxima of their two
// effect parameters (PARAM1, PARAM2). Names and titles are English keys that
// the user interface translates.
#pragma once

#include <cstddef>

inline constexpr int EFFECT_TYPE_COUNT = 32;
inline constexpr int EFFECT_PARAM2_MAX = 100;

// "" for a type outside 1 .. 32.
const char* effect_type_name(int type);
// which = 1 or 2; "UNDEF" for a type outside 1 .. 32.
const char* effect_param_title(int type, int which);
// 0 for a type outside 1 .. 32.
int effect_param_max(int type, int which);
// Writes the value text of PARAM1 or PARAM2 (raw value) into buf; the text is
// empty for a type outside 1 .. 32. Returns buf.
const char* effect_param_format(char* buf, std::size_t cap, int type, int which, int raw);
