/*
 * Feeds panel input frames of (control, value) pairs through the engine to the panel. A fader move
 * sets the level of the strip at that position on the current layer, keeping the stored top two
 * bits and clamping to +10 dB. The phones and brightness encoders step their own values, and other
 * encoders and keys go to the panel's hooks. A key with a held lamp lights it while pressed. All
 * of this is taken only when the panel is served and the surface is not locked, yet the frame is
 * always echoed.
 */
#include "core/params/param_attr.h"
#include "core/params/param_store.h"
#include "core/params/value_step.h"
#include "panel_fixture.h"

namespace {

using PanelInput = PanelFixture;

// Maps a fader position to its panel control number.
constexpr unsigned fader(int position) {
    return PANEL_CONTROL_FADER + static_cast<unsigned>(position);
}
constexpr unsigned encoder(int e) {
    return PANEL_CONTROL_ENCODER + static_cast<unsigned>(e);
}

TEST_F(PanelInput, AFaderMoveStoresTheLevelClampedWithItsSwitchesKept) {
    struct Case {
        int layer, position;
        std::uint16_t stored, value, expected;
    };
    // 1300 is the top of the level range, +10 dB, which 16383 and 2000 clamp to.
    const ParamId top = 1300; // +10 dB
    // In the first case the stored top bits 0xC000 survive and only the level, 800, changes. In
    // the second the panel's own 0xC000 is dropped and the stored 0x4000 is kept.
    const Case cases[] = {
        {0, 3, 0xC000 | 100, 800, 0xC000 | 800},
        {0, 3, 0x4000 | 100, 0xC000 | 900, 0x4000 | 900}, // the panel's top bits are not taken
        {0, 3, 0x8000, 16383, static_cast<std::uint16_t>(0x8000 | top)},
        {0, 14, 500, 1300, 1300},
        {3, 0, 0xC000, 2000, static_cast<std::uint16_t>(0xC000 | top)},
        {4, 7, 0, 0, 0},
    };
    // The layer is set first because panel_strip_level and the incoming fader both depend on it.
    for (const Case& c : cases) {
        panel_set_layer(*panel, c.layer);
        const ParamId id = panel_strip_level(c.layer, c.position);
        param_store_only(*store, id, c.stored);
        feed_frame(MSG_PANEL_INPUT, pairs_payload({{fader(c.position), c.value}}));
        EXPECT_EQ(param_get(*store, id), c.expected)
            << "layer " << c.layer << " position " << c.position << " value " << c.value;
    }
}

TEST_F(PanelInput, AFaderMoveIsWrittenToTheMixerButNotDrivenBack) {
    // The layer change queues every strip. Position 4 is never acknowledged and goes out its four
    // times. The move on position 3 arrives before the first tick, so position 3 is never driven
    // back.
    read_complete();
    panel_set_layer(*panel, 0);
    const ParamId id = param_id(CH_INPUT, 3, ALIAS_LEVEL);
    feed_frame(MSG_PANEL_INPUT, pairs_payload({{fader(3), 1000}}));
    ticks(30);
    EXPECT_EQ(positions_sent(PANEL_CONTROL_POSITION + 3), 0);
    EXPECT_EQ(positions_sent(PANEL_CONTROL_POSITION + 4), 4);
    bool written = false;
    // Scans the value frames sent to the mixer for the pair (id, 1000), using the same layout as
    // panel_out.
    for (const Bytes& f : sent_of(MSG_VALUES))
        for (int k = 0; k < frame_pair_count(static_cast<int>(f.size())); ++k)
            written |= be16_at(f.data() + 3 + 4 * k) == id && be16_at(f.data() + 5 + 4 * k) == 1000;
    EXPECT_TRUE(written);
}

TEST_F(PanelInput, FadersWithoutAChannelAreIgnored) {
    const std::uint16_t undef = param_get(*store, ID_UNDEF);
    // None of these positions maps to a channel on this layer. Reading ID_UNDEF before and after
    // shows that the unmapped slot is not written either.
    panel_set_layer(*panel, 4); // eight DCA strips
    for (int position : {8, 13, 16, 50})
        feed_frame(MSG_PANEL_INPUT, pairs_payload({{fader(position), 777}}));
    ticks(3);
    EXPECT_EQ(param_get(*store, ID_UNDEF), undef);
    EXPECT_TRUE(sent_of(MSG_VALUES).empty());
}

TEST_F(PanelInput, EncodersStepTheirTargetOrReachThePage) {
    // The expected results are taken from value_step itself: one step down for phones, one step up
    // for brightness.
    const std::uint16_t phones_down = value_step(*store, ID_PHONES_LEVEL, -1, STEP_LEVEL);
    const std::uint16_t lamps_up = value_step(*store, ID_LAMP_BRIGHTNESS, 1, STEP_LEVEL);
    ASSERT_NE(phones_down, param_get(*store, ID_PHONES_LEVEL));
    ASSERT_NE(lamps_up, param_get(*store, ID_LAMP_BRIGHTNESS));
    // Encoder values are signed sixteen-bit, so 0xFFFF is -1 and 0xFFFE is -2. Phones and
    // brightness move a single step in the sign's direction, so 3 is still one step.
    feed_frame(MSG_PANEL_INPUT, pairs_payload({{encoder(PANEL_ENCODER_PHONES), 0xFFFF},
                                               {encoder(PANEL_ENCODER_BRIGHTNESS), 3},
                                               {encoder(0), 0xFFFE},
                                               {encoder(50), 5},
                                               {encoder(7), 0},
                                               {encoder(PANEL_ENCODER_PHONES), 0},
                                               {encoder(51), 1},
                                               {200, 1}}));
    EXPECT_EQ(param_get(*store, ID_PHONES_LEVEL), phones_down); // one step whatever the size
    EXPECT_EQ(param_get(*store, ID_LAMP_BRIGHTNESS), lamps_up);
    // The second phones entry has value 0, which is no move, so the level is shown once. Encoder 7
    // at 0 is likewise dropped.
    EXPECT_EQ(pev.phones_shown, 1);
    // Encoder 51 and control 200 are not passed on, and the other steps keep their size.
    EXPECT_EQ(pev.encoders, (std::vector<std::pair<int, int>>{{0, -2}, {50, 5}}));
}

TEST_F(PanelInput, KeysWithAHeldLampLightItWhileHeld) {
    // Bit 0x4000 marks a press. Key 60 has a held lamp, so the press lights it and is not
    // reported.
    feed_frame(MSG_PANEL_INPUT, pairs_payload({{PANEL_CONTROL_KEY, 0x4000 | 60}}));
    EXPECT_TRUE(panel_indicator(*panel, 60));
    EXPECT_TRUE(pev.keys.empty());
    // The release of 60 turns its lamp off and is reported as a plain 60. Key 5 has no held lamp,
    // so its press is reported with the bit kept and its lamp stays off. The 0x8000 value passes
    // through unchanged.
    feed_frame(MSG_PANEL_INPUT, pairs_payload({{PANEL_CONTROL_KEY, 60},
                                               {PANEL_CONTROL_KEY, 0x4000 | 5},
                                               {PANEL_CONTROL_KEY, 0x8000 | 54}}));
    EXPECT_FALSE(panel_indicator(*panel, 60));
    EXPECT_FALSE(panel_indicator(*panel, 5));
    EXPECT_EQ(pev.keys, (std::vector<std::uint16_t>{60, 0x4000 | 5, 0x8000 | 54}));
}

// Two surfaces serving the same panel would each toggle the same switch; a
// locked surface takes nothing from the panel. The frame is still echoed.
TEST_F(PanelInput, NothingIsTakenUnlessServedOrWhileLocked) {
    // The unlocked pass leaves the panel unserved. The locked pass serves it but first locks the
    // surface through a reported change.
    for (bool locked : {false, true}) {
        store->take_over_panel = locked;
        if (locked) feed_frame(MSG_CHANGES, pairs_payload({{ID_SURFACE_LOCK, 1}}));
        const ParamId id = param_id(CH_INPUT, 0, ALIAS_LEVEL);
        const std::uint16_t level = param_get(*store, id);
        const std::uint16_t phones = param_get(*store, ID_PHONES_LEVEL);
        sent.clear();
        feed_frame(MSG_PANEL_INPUT, pairs_payload({{PANEL_CONTROL_KEY, 17},
                                                   {fader(0), 999},
                                                   {encoder(PANEL_ENCODER_PHONES), 1},
                                                   {encoder(9), 1}}));
        EXPECT_EQ(param_get(*store, id), level);
        EXPECT_EQ(param_get(*store, ID_PHONES_LEVEL), phones);
        EXPECT_TRUE(pev.keys.empty());
        EXPECT_TRUE(pev.encoders.empty());
        // In both passes the input frame is still echoed once.
        EXPECT_EQ(sent_of(MSG_PANEL_INPUT).size(), 1u);
    }
}

} // namespace
