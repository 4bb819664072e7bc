/*
 * Checks the effect type table: each type's name, the titles and maxima of its two parameters, and
 * how a raw parameter value becomes display text. Types 0 and 33 lie outside the table and give an
 * empty name, "UNDEF" titles and a maximum of 0.
 */
#include "core/fx/effect_table.h"

#include <gtest/gtest.h>

namespace {

// Type 11 uses the same title for both parameters; the cases pin the exact strings a page prints.
TEST(EffectTable, NamesTitlesAndMaxima) {
    const struct {
        int type;
        const char* name;
        const char* title1;
        int max1;
        const char* title2;
        int max2;
    } cases[] = {
        {1, "REVERB HALL", "REVERB PREDELAY", 30, "REVERB DURATION", 100},
        {8, "DELAY1", "ECHO DELAY", 135, "ECHO REPEAT", 100},
        {11, "REVERB GATE", "ECHO DELAY", 100, "ECHO DELAY", 100},
        {16, "TREMOLO", "FREQUENCY", 127, "DEPTH", 100},
        {26, "EARLY REF.", "REVERB DELAY", 100, "ECHO REPEAT", 100},
        {29, "FLANGE", "FREQUENCY", 63, "REVERB RATIO", 100},
        {30, "SYMPHONIC", "ECHO DELAY", 42, "ECHO REPEAT", 100},
        {32, "TAP DELAY", "ECHO DELAY", 135, "ECHO REPEAT", 100},
        {0, "", "UNDEF", 0, "UNDEF", 0},
        {33, "", "UNDEF", 0, "UNDEF", 0},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(effect_type_name(c.type), c.name) << c.type;
        EXPECT_STREQ(effect_param_title(c.type, 1), c.title1) << c.type;
        EXPECT_STREQ(effect_param_title(c.type, 2), c.title2) << c.type;
        EXPECT_EQ(effect_param_max(c.type, 1), c.max1) << c.type;
        EXPECT_EQ(effect_param_max(c.type, 2), c.max2) << c.type;
    }
}

// The unit depends on type and parameter. Raw 35 stays 35 for type 12, gets Hz for type 13 and ms
// for type 1, is multiplied by 5 to 175ms for type 6, and reads as tenths of a second, 3.5s, for
// type 11. An unknown type gives empty text.
TEST(EffectTable, ValueTextsByFormat) {
    const struct {
        int type, which, raw;
        const char* text;
    } cases[] = {
        {12, 1, 35, "35"},    {13, 1, 35, "35Hz"}, {1, 1, 35, "35ms"},   {6, 1, 35, "175ms"},
        {11, 1, 35, "3.5s"},  {1, 2, 78, "7.8s"},  {6, 2, 78, "78%"},    {26, 1, 70, "7.0s"},
        {8, 1, 135, "675ms"}, {6, 1, 68, "340ms"}, {10, 1, 30, "150ms"}, {0, 1, 35, ""},
    };
    // Passed with its size to the formatter; only the returned text is compared.
    char buf[32];
    for (const auto& c : cases)
        EXPECT_STREQ(effect_param_format(buf, sizeof buf, c.type, c.which, c.raw), c.text)
            << c.type << "/" << c.which;
}

} // namespace
