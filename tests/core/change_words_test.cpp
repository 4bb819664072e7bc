/*
 * Checks the text that describes a parameter change. It covers channel and setting words with
 * before and after values as the value kinds show them, translated words, a channel name in
 * parentheses, the lost-write form with the mixer's value, and cutting at a small buffer.
 * raw_showing finds test values by their displayed text.
 */
#include "core/history/change_words.h"
#include "core/params/slot_role.h"
#include "core/params/value_text.h"
#include "store_fixture.h"

#include <cstdio>
#include <string>

namespace {

// The raw value a kind shows as text; 0 when none does.
std::uint16_t raw_showing(unsigned kind, const char* text) {
    // Tries all 65536 raw values in order, so the lowest raw that shows the text wins. raw is
    // unsigned so that the loop can pass 0xFFFF and end.
    for (unsigned raw = 0; raw <= 0xFFFF; ++raw)
        if (std::string(value_text(kind, static_cast<std::uint16_t>(raw))) == text)
            return static_cast<std::uint16_t>(raw);
    return 0;
}

using ChangeWords = StoreTest;

TEST_F(ChangeWords, ChangesReadAsTheScreensShowThem) {
    const std::uint16_t minus10 = raw_showing(KIND_FADER, "-10.0dB");
    const std::uint16_t minus4_5 = raw_showing(KIND_FADER, "-4.5dB");
    // raw_showing returns 0 when nothing matches, so these stop the cases below from running on a
    // text that never appears.
    ASSERT_NE(minus10, 0);
    ASSERT_NE(minus4_5, 0);
    struct Case {
        ParamId id;
        std::uint16_t before, after;
        const char* words;
    } cases[] = {
        {role_id(CH_INPUT, 2, ROLE_LEVEL), minus10, minus4_5, "CH3 fader -10.0dB -> -4.5dB"},
        {role_id(CH_BUS, 1, ROLE_ON), 1, 0, "AUX2 mute off -> on"},
        {role_id(CH_INPUT, 0, ROLE_PHANTOM), 0, 1, "CH1 phantom off -> on"},
        {role_id(CH_INPUT, 4, ROLE_AUX_SEND, 2), 0, minus10, "CH5 send 3 -\u221e -> -10.0dB"},
        {role_id(CH_DCA, 0, ROLE_LEVEL), minus4_5, minus10, "DCA1 fader -4.5dB -> -10.0dB"},
        {role_id(CH_EFFECT, 1, ROLE_ON), 0, 1, "FX2 mute on -> off"},
        {ID_INPUT_LINKS, 0, 3, "ID 5108 0 -> 3"},
    };
    char out[128];
    for (const Case& c : cases) {
        change_words(s, c.id, c.before, c.after, out, sizeof out);
        EXPECT_STREQ(out, c.words);
    }
}

// The setting and switch words go through the language's table, the
// element number after.
TEST_F(ChangeWords, WordsFollowTheConfiguredLanguage) {
    // Known words map to the test's literals and any other word comes back unchanged. The
    // translator is reset to nullptr at the end so later tests read English.
    value_text_set_translator([](const char* english) -> const char* {
        const std::string e = english;
        return e == "mute"        ? "MUTE!"
               : e == "on"        ? "ja"
               : e == "off"       ? "nein"
               : e == "eq # gain" ? "G# EQ"
                                  : english;
    });
    char out[128];
    change_words(s, role_id(CH_BUS, 1, ROLE_ON), 1, 0, out, sizeof out);
    EXPECT_STREQ(out, "AUX2 MUTE! nein -> ja");
    change_words_name(role_id(CH_INPUT, 0, ROLE_EQ_GAIN, 2), out, sizeof out);
    // The third EQ gain's word arrives as eq # gain, and the # in the translation takes the
    // element number 3.
    EXPECT_STREQ(out, "CH1 G3 EQ");
    value_text_set_translator(nullptr);
}

TEST_F(ChangeWords, ANamedChannelAndALostWriteReadAsShown) {
    ChannelNameTable names = {};
    std::snprintf(names[channel_code(CH_INPUT, 2)], CHANNEL_NAME_SIZE, "Vocal");
    char out[128];
    change_words_name(role_id(CH_INPUT, 2, ROLE_PAN), out, sizeof out, &names);
    EXPECT_STREQ(out, "CH3 (Vocal) pan");
    change_words_name(role_id(CH_INPUT, 3, ROLE_PAN), out, sizeof out, &names);
    EXPECT_STREQ(out, "CH4 pan");

    const ParamId mute = role_id(CH_INPUT, 2, ROLE_ON);
    param_set(s, mute, 0);
    // Taking values until nothing is pending makes the write given up, and the mixer's value then
    // reads as ?.
    while (s.sends.pending)
        take_values(); // given up
    change_words_lost(s, mute, out, sizeof out, &names);
    EXPECT_STREQ(out, "CH3 (Vocal) mute on (mixer: ?)");
    param_apply_reported(s, mute, 1);
    change_words_lost(s, mute, out, sizeof out);
    // Once the mixer reports 1, the lost form shows that value as off. Without a name table, no
    // name appears.
    EXPECT_STREQ(out, "CH3 mute on (mixer: off)");
}

TEST_F(ChangeWords, ASmallBufferIsCutNotOverrun) {
    char out[8];
    change_words(s, role_id(CH_INPUT, 2, ROLE_LEVEL), 0, 100, out, sizeof out);
    // An 8-byte buffer keeps 7 characters and the terminator.
    EXPECT_STREQ(out, "CH3 fad");
}

} // namespace
