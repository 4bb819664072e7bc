/*
 * Checks the text formatting of raw values: value_text returns the display string for a kind, and
 * value_text_plain returns it with the unit removed for most kinds. Numeric kinds are compared
 * against printf over all 65536 raw values. English keys can be replaced through a translator
 * hook, and every result lives in one shared buffer. param_text finds the kind from the store, and
 * for an effect parameter that lookup goes through its channel's effect type.
 */
#include "core/params/value_text.h"

#include "store_fixture.h"

#include "core/params/value_kind.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// A level whose low bits are zero reads -∞ even when bit 14 is set. Kinds 22 and 25 keep "dB" in
// their plain text. A code that has no name gives an empty string.
TEST(ValueText, FormatsEveryKindOfText) {
    const struct {
        unsigned kind;
        std::uint16_t raw;
        const char* text;
        const char* plain;
    } cases[] = {
        {2, 100, "L = R", "L = R"},
        {2, 99, "L 1%", "L 1%"},
        {2, 150, "R 50%", "R 50%"},
        {2, 0, "L 100%", "L 100%"},
        {15, 1200, "0.0dB", "0.0"},
        {15, 1300, "10.0dB", "10.0"},
        {15, 0, "-\u221e", "-\u221e"},
        {15, 0x4000, "-\u221e", "-\u221e"},
        {16, 0x8000 | 717, "-48.3dB", "-48.3"},
        {14, 1400, "20.0dB", "20.0"},
        {19, 0x80C4, "OFF", "OFF"},
        {19, 0x80C5, "19.7Hz", "19.7"},
        {21, 0x8320, "80.0Hz", "80.0"},
        {21, 400, "400Hz", "400"},
        {21, 1000, "1kHz", "1k"},
        {21, 1050, "1.05kHz", "1.05k"},
        {21, 12345, "12.3kHz", "12.3k"},
        {24, 20000, "20kHz", "20k"},
        {20, 20600, "OFF", "OFF"},
        {20, 0, "OFF", "OFF"},
        {10, 0x807D, "-12.5dB", "-12.5"},
        {10, 0x8000, "0.0dB", "0.0"}, // a negative zero shows no sign
        {12, 4100, "Infinity", "Infinity"},
        {12, 4000, "1 : 40", "1 : 40"},
        {12, 400, "1 : 4", "1 : 4"},
        {12, 103, "1 : 1.03", "1 : 1.03"},
        {22, 500, "0.0dB", "0.0dB"},
        {25, 380, "-12.0dB", "-12.0dB"},
        {23, 100, "1.00", "1.00"},
        {4, 55, "5.5ms", "5.5"},
        {5, 12, "-12dB", "-12"},
        {5, 0, "0dB", "0"},
        {7, 1500, "1500mS", "1500"},
        {13, 5000, "500mS", "500"},
        {38, 400, "40.0mS", "40.0"},
        {39, 0, "180", "180"},
        {39, 1, "0", "0"},
        {17, 8, "BUTTER\nWORTH 12dB", "BUTTER\nWORTH 12dB"},
        {18, 25, "LINKWITZ\n-RILEY 24dB", "LINKWITZ\n-RILEY 24dB"},
        {17, 40, "", ""},
        {27, 26, "EARLY REF.", "EARLY REF."},
        {27, 0, "", ""},
        {0, 65535, "65535", "65535"},
        {28, 35, "35", "35"},
        {99, 7, "7", "7"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(value_text(c.kind, c.raw), c.text) << c.kind << " " << c.raw;
        EXPECT_STREQ(value_text_plain(c.kind, c.raw), c.plain) << c.kind << " " << c.raw;
    }
}

// The default texts are built from integers; they must read exactly as
// printf's "%.1f", "%.2f" and rounded "%d" of the engineering value would,
// minus the sign of a negative zero.
TEST(ValueText, DefaultTextsMatchPrintfForEveryRawValue) {
    // These kinds build their text from integers; frequency kinds are checked separately.
    const unsigned kinds[] = {0, 3, 4, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 23, 26, 32, 38, 43, 44};
    for (unsigned kind : kinds) {
        const ValueDesc& d = value_desc(kind);
        for (unsigned raw = 0; raw <= 0xFFFF; ++raw) {
            // Kinds 14 to 16 with zero level bits print -∞ instead of a number, so those values
            // are skipped.
            if (kind >= 14 && kind <= 16 && (raw & LEVEL_MASK) == 0) continue;
            const double e = value_to_eng(kind, static_cast<std::uint16_t>(raw));
            char expected[64];
            // A kind with no decimals is rounded with lround and printed as a long.
            if (d.decimals == 0)
                std::snprintf(expected, sizeof expected, "%ld%s", std::lround(e),
                              d.unit ? d.unit : "");
            else
                std::snprintf(expected, sizeof expected, d.decimals == 2 ? "%.2f%s" : "%.1f%s", e,
                              d.unit ? d.unit : "");
            std::string want = expected;
            // A leading minus sign is dropped when no digit after it is nonzero, so "-0.0dB"
            // becomes "0.0dB".
            if (want.rfind("-0", 0) == 0 && want.find_first_of("123456789") == std::string::npos)
                want.erase(0, 1);
            // ASSERT stops at the first mismatch instead of reporting thousands of failures.
            ASSERT_EQ(value_text(kind, static_cast<std::uint16_t>(raw)), want)
                << kind << " " << raw;
        }
    }
}

TEST(ValueText, FrequencyTextsMatchPrintfForEveryRawValue) {
    for (unsigned kind : {19u, 20u, 21u, 24u}) {
        for (unsigned raw = 0; raw <= 0xFFFF; ++raw) {
            // n is the frequency in tenths, rounded. Below 197 or above 200000 the text is OFF. Up
            // to 999 it shows one decimal, up to 9999 whole hertz, and beyond that three
            // significant digits in kHz, so 1050 becomes "1.05kHz" and 1000 becomes "1kHz".
            const float f = static_cast<float>(value_to_eng(kind, static_cast<std::uint16_t>(raw)));
            const long n = std::lround(static_cast<double>(f) * 10);
            char want[64];
            if (n < 197 || n > 200000)
                std::snprintf(want, sizeof want, "OFF");
            else if (n <= 999)
                std::snprintf(want, sizeof want, "%.1fHz", static_cast<double>(f));
            else if (n <= 9999)
                std::snprintf(want, sizeof want, "%ldHz", std::lround(f));
            else
                std::snprintf(want, sizeof want, "%.3gkHz", std::lround(f) / 1000.0);
            ASSERT_STREQ(value_text(kind, static_cast<std::uint16_t>(raw)), want)
                << kind << " " << raw;
        }
    }
}

TEST(ValueText, TranslatesEnglishKeys) {
    // The translator is given the English text and returns the text to show; any key it does not
    // know is returned unchanged.
    value_text_set_translator([](const char* english) -> const char* {
        if (std::strcmp(english, "Infinity") == 0) return "\u65e0\u7a77";
        if (std::strcmp(english, "REVERB HALL") == 0) return "\u5927\u5385\u6df7\u54cd";
        return english;
    });
    EXPECT_STREQ(value_text(12, 4100), "\u65e0\u7a77");
    EXPECT_STREQ(value_text(27, 1), "\u5927\u5385\u6df7\u54cd");
    // Passing nullptr brings the English texts back, so other tests are not affected.
    value_text_set_translator(nullptr);
    EXPECT_STREQ(value_text(12, 4100), "Infinity");
}

TEST(ValueText, ResultsShareOneBuffer) {
    const char* a = value_text(15, 1200);
    const char* b = value_text(2, 100);
    // Both calls return the same pointer, and the second call overwrote the first; a caller has to
    // copy a result before the next call.
    EXPECT_EQ(a, b);
    EXPECT_STREQ(a, "L = R");
}

using ParamTextTest = StoreTest;

// Effect parameters are read through the effect type of their own channel.
TEST_F(ParamTextTest, EffectParametersFollowTheirChannelsType) {
    const struct {
        int type;
        unsigned slot;
        std::uint16_t raw;
        const char* text;
    } cases[] = {
        {12, 230, 35, "35"},   {13, 230, 35, "35Hz"}, {1, 230, 35, "35ms"},
        {6, 230, 35, "175ms"}, {11, 230, 35, "3.5s"}, {1, 231, 78, "7.8s"},
        {6, 231, 78, "78%"},   {0, 230, 35, ""},      {33, 231, 78, ""},
    };
    for (const auto& c : cases) {
        // The effect type word of channel 2 decides how that channel's slots 230 and 231 read.
        // Types 0 and 33 give empty text.
        s.values[param_id(CH_EFFECT, 2, SLOT_EFFECT_TYPE)] = static_cast<std::uint16_t>(c.type);
        s.values[param_id(CH_EFFECT, 2, c.slot)] = c.raw;
        EXPECT_STREQ(param_text(s, param_id(CH_EFFECT, 2, c.slot)), c.text) << c.type;
    }
    EXPECT_STREQ(param_text(s, param_id(CH_INPUT, 0, 12)), "-\u221e"); // preset level is 0
    s.values[param_id(CH_INPUT, 0, 49)] = 400;
    EXPECT_STREQ(param_text_plain(s, param_id(CH_INPUT, 0, 49)), "400");
    // Identifier 9999 must read "0".
    EXPECT_STREQ(param_text(s, 9999), "0");
}

} // namespace
