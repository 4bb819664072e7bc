/*
 * Describes the 32 effect types in one table, row type - 1, and answers every lookup through a
 * single range check in find. A type outside 1 .. 32 never reaches the table: it gets an empty
 * name, "UNDEF" as title, 0 as maximum and an empty value text. Only PARAM1 has a maximum per
 * type; every PARAM2 maximum is the shared EFFECT_PARAM2_MAX. The value text is chosen by the
 * row's format for the parameter asked for, then printed from the raw value.
 */
#include "core/fx/effect_table.h"

#include <cstdio>

namespace {

// Value text formats of the two effect parameters.
enum EffectFormat {
    FMT_MS,      // p ms
    // The raw value counts steps of 5 ms: raw 68 reads "340ms", raw 135 reads "675ms".
    FMT_MS5,     // 5p ms
    // Tenths of a second: raw 25 reads "2.5s".
    FMT_SECONDS, // p/10 s
    FMT_HZ,      // p Hz
    FMT_PLAIN,   // p
    FMT_PERCENT, // q %
};

// One row of TYPES. The PARAM1 maximum is kept per row; there is no PARAM2 maximum here because
// every type shares EFFECT_PARAM2_MAX.
struct EffectType {
    const char* name;
    const char* title1;
    EffectFormat format1;
    int max1;
    const char* title2;
    EffectFormat format2;
};

constexpr const char* PREDELAY = "REVERB PREDELAY";
constexpr const char* DURATION = "REVERB DURATION";
constexpr const char* ECHO_DELAY = "ECHO DELAY";
constexpr const char* ECHO_REPEAT = "ECHO REPEAT";

// Row type - 1 describes a type. Rows 17 .. 25 repeat rows 1 .. 9, so those types have the same
// names, titles and limits in both channel halves.
constexpr EffectType TYPES[EFFECT_TYPE_COUNT] = {
    {"REVERB HALL", PREDELAY, FMT_MS, 30, DURATION, FMT_SECONDS},
    {"REVERB ROOM", PREDELAY, FMT_MS, 30, DURATION, FMT_SECONDS},
    {"REVERB PLATE", PREDELAY, FMT_MS, 30, DURATION, FMT_SECONDS},
    {"REVERB VOCAL1", PREDELAY, FMT_MS, 30, DURATION, FMT_SECONDS},
    {"REVERB VOCAL2", PREDELAY, FMT_MS, 30, DURATION, FMT_SECONDS},
    {"VOCAL ECHO1", ECHO_DELAY, FMT_MS5, 68, ECHO_REPEAT, FMT_PERCENT},
    {"VOCAL ECHO2", ECHO_DELAY, FMT_MS5, 68, ECHO_REPEAT, FMT_PERCENT},
    {"DELAY1", ECHO_DELAY, FMT_MS5, 135, ECHO_REPEAT, FMT_PERCENT},
    {"DELAY2", ECHO_DELAY, FMT_MS5, 135, ECHO_REPEAT, FMT_PERCENT},
    {"MOD.DELAY", ECHO_DELAY, FMT_MS5, 135, ECHO_REPEAT, FMT_PERCENT},
    {"REVERB GATE", ECHO_DELAY, FMT_SECONDS, 100, ECHO_DELAY, FMT_PERCENT},
    {"PITCH CHANGE", "SLOPE", FMT_PLAIN, 63, "DEPTH", FMT_PERCENT},
    {"CHORUS", "FREQUENCY", FMT_HZ, 42, "DEPTH", FMT_PERCENT},
    {"PHASER", "FREQUENCY", FMT_HZ, 63, "DEPTH", FMT_PERCENT},
    {"FLANGE", "FREQUENCY", FMT_HZ, 63, "DEPTH", FMT_PERCENT},
    {"TREMOLO", "FREQUENCY", FMT_HZ, 127, "DEPTH", FMT_PERCENT},
    {"REVERB HALL", PREDELAY, FMT_MS, 30, DURATION, FMT_SECONDS},
    {"REVERB ROOM", PREDELAY, FMT_MS, 30, DURATION, FMT_SECONDS},
    {"REVERB PLATE", PREDELAY, FMT_MS, 30, DURATION, FMT_SECONDS},
    {"REVERB VOCAL1", PREDELAY, FMT_MS, 30, DURATION, FMT_SECONDS},
    {"REVERB VOCAL2", PREDELAY, FMT_MS, 30, DURATION, FMT_SECONDS},
    {"VOCAL ECHO1", ECHO_DELAY, FMT_MS5, 68, ECHO_REPEAT, FMT_PERCENT},
    {"VOCAL ECHO2", ECHO_DELAY, FMT_MS5, 68, ECHO_REPEAT, FMT_PERCENT},
    {"DELAY1", ECHO_DELAY, FMT_MS5, 135, ECHO_REPEAT, FMT_PERCENT},
    {"DELAY2", ECHO_DELAY, FMT_MS5, 135, ECHO_REPEAT, FMT_PERCENT},
    {"EARLY REF.", "REVERB DELAY", FMT_SECONDS, 100, ECHO_REPEAT, FMT_PERCENT},
    {"GATE REVERB", "REVERB DELAY", FMT_SECONDS, 100, ECHO_REPEAT, FMT_PERCENT},
    {"VOCAL DOUBLER", "FREQUENCY", FMT_HZ, 42, "REVERB RATIO", FMT_PERCENT},
    {"FLANGE", "FREQUENCY", FMT_HZ, 63, "REVERB RATIO", FMT_PERCENT},
    {"SYMPHONIC", ECHO_DELAY, FMT_MS5, 42, ECHO_REPEAT, FMT_PERCENT},
    {"DISTORTION", "FREQUENCY", FMT_HZ, 63, "DEPTH", FMT_PERCENT},
    {"TAP DELAY", ECHO_DELAY, FMT_MS5, 135, ECHO_REPEAT, FMT_PERCENT},
};

// Null for a type outside 1 .. 32, such as 0 or 33. Each public function checks the result before
// it reads a row.
const EffectType* find(int type) {
    return type >= 1 && type <= EFFECT_TYPE_COUNT ? &TYPES[type - 1] : nullptr;
}

} // namespace

const char* effect_type_name(int type) {
    const EffectType* t = find(type);
    return t ? t->name : "";
}

const char* effect_param_title(int type, int which) {
    const EffectType* t = find(type);
    if (!t) return "UNDEF";
    // Any value of which other than 1 is treated as 2.
    return which == 1 ? t->title1 : t->title2;
}

int effect_param_max(int type, int which) {
    const EffectType* t = find(type);
    if (!t) return 0;
    // Any value of which other than 1 is treated as 2, so it returns the shared PARAM2 maximum.
    return which == 1 ? t->max1 : EFFECT_PARAM2_MAX;
}

const char* effect_param_format(char* buf, std::size_t cap, int type, int which, int p) {
    const EffectType* t = find(type);
    // With cap 0 not even a terminator fits, so buf is returned untouched. With any larger cap,
    // buf is terminated before the type check, so an unknown type leaves an empty text.
    if (cap == 0) return buf;
    buf[0] = '\0';
    if (!t) return buf;
    switch (which == 1 ? t->format1 : t->format2) {
    case FMT_MS:
        std::snprintf(buf, cap, "%dms", p);
        break;
    case FMT_MS5:
        std::snprintf(buf, cap, "%dms", 5 * p);
        break;
    case FMT_SECONDS:
        // Whole seconds, then the tenth: raw 25 gives 2 and 5, "2.5s".
        std::snprintf(buf, cap, "%d.%ds", p / 10, p % 10);
        break;
    case FMT_HZ:
        std::snprintf(buf, cap, "%dHz", p);
        break;
    case FMT_PLAIN:
        std::snprintf(buf, cap, "%d", p);
        break;
    case FMT_PERCENT:
        // "%%" prints a literal percent sign: raw 40 reads "40%".
        std::snprintf(buf, cap, "%d%%", p);
        break;
    }
    return buf;
}
